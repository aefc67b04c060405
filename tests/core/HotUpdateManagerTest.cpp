/*
 * Exercises HotUpdateManager against real files in a sandboxed update folder, from reading a
 * configuration to handing out loaded assets. Data takes one path: helpers write bundles and JSON,
 * LoadConfig turns the JSON into a BundleConfig, MergeBundleConfig makes handles from it in
 * bundleHandleDic and assetHandleDic, and LoadAsset later fills those handles. The manager is a
 * shared instance, so the fixture resets it around each test. The debug log is shared as well,
 * which is why tests clear it before they count or compare lines. Asynchronous loads and fetches
 * finish only once Frame has run.
 */
#include "BundleFileWriter.h"
#include "StreamingAssetsSandbox.h"

#include "core/update/HotUpdateManager.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Task.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Kept apart from the JSON text so that the cases for faulty files can leave it out or cut it
// short.
const std::string kMark = "\xEF\xBB\xBF";

// The update folder of a small game: three bundles and a configuration "main" that lists them.
const char* const kMainConfig = R"({
  "bundleDic": {
    "common": {"bundleName": "common", "reservedText": "shared", "reservedNumber": 7, "dependencies": []},
    "ui":     {"bundleName": "ui", "reservedText": "", "reservedNumber": 0, "dependencies": ["common"]},
    "fx":     {"bundleName": "fx", "reservedText": "", "reservedNumber": 0, "dependencies": []}
  },
  "assetInfos": [
    {"assetName": "Card.prefab", "bundleName": "ui", "dependencies": ["common", "fx"]},
    {"assetName": "Note.txt", "bundleName": "ui", "dependencies": []},
    {"assetName": "Icon.png", "bundleName": "ui", "dependencies": ["common"]},
    {"assetName": "Card.json", "bundleName": "ui", "dependencies": []},
    {"assetName": "Hello.txt", "bundleName": "common", "dependencies": []}
  ]
})";

class HotUpdateManagerTest : public StreamingAssetsSandbox {
protected:
    // The manager is reset after the sandbox is set up, and in TearDown before the sandbox is
    // taken down, so both resets run while the sandbox stands.
    void SetUp() override {
        StreamingAssetsSandbox::SetUp();
        HotUpdateManager::ResetInstanceForTests();
    }
    void TearDown() override {
        HotUpdateManager::ResetInstanceForTests();
        StreamingAssetsSandbox::TearDown();
    }

    // Looks the instance up on every call instead of keeping a reference, because one test resets
    // the manager in the middle of its loop.
    static HotUpdateManager& Manager() { return *HotUpdateManager::Instance(); }

    // The contents are chosen for later checks. Card.prefab and Card.json are both of kind
    // "template", so only their names set them apart. Spark.txt lies in the fx file although
    // kMainConfig does not list it, which lets a second configuration introduce it later.
    void WriteBundles() const {
        BundleFileWriter ui;
        ui.Add("Card.prefab", "template", R"({"name": "Card", "children": [{"name": "Face"}]})");
        ui.Add("Card.json", "template", R"({"name": "CardData"})");
        ui.Add("Note.txt", "text", "a note");
        ui.Add("Icon.png", "sprite", BundleFileWriter::Png(4, 4, 0x00FF00FFu));
        ui.WriteTo(Update() / "ui");
        BundleFileWriter common;
        common.Add("Hello.txt", "text", "hello");
        common.WriteTo(Update() / "common");
        BundleFileWriter fx;
        fx.Add("Spark.txt", "text", "spark");
        fx.WriteTo(Update() / "fx");
    }
    // Takes the name without its extension, as LoadBundleConfigAsync does: "main" becomes
    // main.json, with the byte-order mark put before the JSON.
    void WriteConfig(const std::string& name, const std::string& json) const {
        WriteText(Update() / (name + ".json"), kMark + json);
    }
    // Runs the load to its end (it completes in a later frame).
    static std::optional<BundleConfig> LoadConfig(const std::string& name) {
        auto load = Manager().LoadBundleConfigAsync(name);
        // Stops as soon as the load is done, and after three frames at the latest, so a load that
        // never completes fails the test instead of hanging it.
        for (int i = 0; i < 3 && !load.IsDone(); ++i) Frame();
        // EXPECT and not ASSERT, since the fatal macros of GoogleTest need a function that returns
        // void.
        EXPECT_TRUE(load.IsDone());
        return load.Result();
    }
    // The standard folder, its configuration read and merged.
    void MergeMain() {
        WriteBundles();
        WriteConfig("main", kMainConfig);
        auto config = LoadConfig("main");
        // A fatal failure returns from this helper only; the test that called it still goes on.
        ASSERT_TRUE(config);
        Manager().MergeBundleConfig(*config);
        // Tests that call this can then count log lines from zero.
        Debug::ClearLines();
    }
    // Throws std::out_of_range for a name that was not merged. To check that a bundle is absent,
    // use count on the dictionary instead.
    static std::shared_ptr<BundleHandle> Bundle(const std::string& name) { return Manager().bundleHandleDic.at(name); }
    // Matches a part of any error line, for tests where neither the number of errors nor their
    // full wording matters.
    static bool HasError(const std::string& part) {
        for (const auto& line : Errors()) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
};

// --- Reading configurations ----------------------------------------------------------------------

TEST_F(HotUpdateManagerTest, ConfigurationIsReadFromTheUpdateFolderInALaterFrame) {
    WriteConfig("main", kMainConfig);
    auto load = Manager().LoadBundleConfigAsync("main");
    // The file is already there, but no frame has run, so the result must not be ready yet.
    EXPECT_FALSE(load.IsDone());
    Frame();
    ASSERT_TRUE(load.IsDone());
    const std::optional<BundleConfig>& config = load.Result();
    ASSERT_TRUE(config);
    ASSERT_EQ(config->bundleDic.size(), 3u);
    const BundleInfo& common = config->bundleDic.at("common");
    EXPECT_EQ(common.bundleName, "common");
    EXPECT_EQ(common.reservedText, "shared");
    EXPECT_EQ(common.reservedNumber, 7);
    EXPECT_EQ(config->bundleDic.at("ui").dependencies, std::vector<std::string>{"common"});
    // The list keeps the order of the file: index 0 is Card.prefab and index 4 is Hello.txt.
    ASSERT_EQ(config->assetInfos.size(), 5u);
    EXPECT_EQ(config->assetInfos[0].assetName, "Card.prefab");
    EXPECT_EQ(config->assetInfos[0].bundleName, "ui");
    EXPECT_EQ(config->assetInfos[0].dependencies, (std::vector<std::string>{"common", "fx"}));
    EXPECT_EQ(config->assetInfos[4].assetName, "Hello.txt");
    EXPECT_TRUE(Errors().empty());
}

// The name is taken by value so that the coroutine owns it while suspended. The two pointers refer
// to locals of the test, which must outlive the wait. The flag is set after the co_await, so it
// turns true only once the load has resumed the task.
Task AwaitConfig(std::string name, std::optional<BundleConfig>* out, bool* finished) {
    *out = co_await HotUpdateManager::Instance()->LoadBundleConfigAsync(name);
    *finished = true;
}

TEST_F(HotUpdateManagerTest, ConfigurationCanBeAwaitedInATask) {
    WriteConfig("main", kMainConfig);
    std::optional<BundleConfig> config;
    bool finished = false;
    Task task = AwaitConfig("main", &config, &finished);
    EXPECT_FALSE(finished);
    Frame();
    EXPECT_TRUE(finished);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->assetInfos.size(), 5u);
}

TEST_F(HotUpdateManagerTest, MissingConfigurationGivesNoneWithoutAMessage) {
    EXPECT_FALSE(LoadConfig("nothing"));
    // Checks all log lines and not just errors: a configuration that does not exist is an ordinary
    // outcome and must leave the log empty.
    EXPECT_TRUE(Debug::Lines().empty());
}

TEST_F(HotUpdateManagerTest, MissingAndNullMembersLeaveFieldsEmptyAndOthersAreIgnored) {
    // Covers three situations at once: bundleName is null and becomes "", reservedNumber is absent
    // and becomes 0, and the unknown members "extra" and "version" are skipped.
    WriteConfig("sparse", R"({"bundleDic": {"ui": {"bundleName": null, "extra": [1, 2]}},
                              "assetInfos": [{"assetName": "A.txt"}], "version": 3})");
    auto config = LoadConfig("sparse");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->bundleDic.at("ui").bundleName, "");
    EXPECT_EQ(config->bundleDic.at("ui").reservedNumber, 0);
    EXPECT_TRUE(config->bundleDic.at("ui").dependencies.empty());
    ASSERT_EQ(config->assetInfos.size(), 1u);
    EXPECT_EQ(config->assetInfos[0].bundleName, "");

    // An empty object is a valid configuration with nothing in it, which differs from the empty
    // optional that a missing or faulty file gives.
    WriteConfig("empty", "{}");
    auto empty = LoadConfig("empty");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->bundleDic.empty());
    EXPECT_TRUE(empty->assetInfos.empty());
}

TEST_F(HotUpdateManagerTest, FaultyConfigurationGivesNoneAndAnErrorNamingFilePlaceAndFault) {
    struct Case {
        std::string bytes;
        std::string expected;
    };
    // Places are given as line:column, counted from 1 and without the mark, so kMark + "[]" fails
    // at 1:1. In the case with a line break, null stands after two spaces on the second line,
    // hence 2:3. The number 2147483648 is one more than a signed 32-bit integer can hold.
    const std::vector<Case> cases = {
        // Without the mark the file is refused as a whole, not read with its first bytes cut off.
        {R"({"bundleDic": {}})", "must begin with the UTF-8 byte-order mark"},
        {"", "must begin with the UTF-8 byte-order mark"},
        {"\xEF\xBB", "must begin with the UTF-8 byte-order mark"},
        {kMark, ":1:1: the file holds no JSON value"},
        {kMark + R"({"bundleDic": {)", ":1:"},
        {kMark + "[]", ":1:1: at $: an object is expected"},
        {kMark + R"({"bundleDic": []})", "at $.bundleDic: an object is expected"},
        {kMark + R"({"bundleDic": {"ui": 5}})", "at $.bundleDic.ui: an object is expected"},
        {kMark + R"({"bundleDic": {"ui": {"dependencies": "common"}}})", "at $.bundleDic.ui.dependencies: a list"},
        {kMark + R"({"bundleDic": {"ui": {"dependencies": [1]}}})", "at $.bundleDic.ui.dependencies[0]"},
        {kMark + R"({"bundleDic": {"ui": {"reservedNumber": 2147483648}}})", "at $.bundleDic.ui.reservedNumber"},
        {kMark + R"({"bundleDic": {"ui": {"reservedNumber": 1.5}}})", "at $.bundleDic.ui.reservedNumber"},
        {kMark + R"({"assetInfos": {}})", "at $.assetInfos: a list is expected"},
        {kMark + "{\"assetInfos\": [\n  null]}", ":2:3: at $.assetInfos[0]: an object is expected"},
        {kMark + R"({"assetInfos": [{"assetName": 3}]})", "at $.assetInfos[0].assetName: a string is expected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        WriteText(Update() / "bad.json", c.bytes);
        // Drops the message of the previous case, so that the count of exactly one error below
        // belongs to this case alone.
        Debug::ClearLines();
        EXPECT_FALSE(LoadConfig("bad"));
        // Fatal, because the next line reads the first element.
        ASSERT_EQ(Errors().size(), 1u);
        const std::string line = Errors()[0];
        EXPECT_NE(line.find((StreamingAssets::Path() + "/HotUpDate/bad.json")), std::string::npos) << line;
        EXPECT_NE(line.find(c.expected), std::string::npos) << line;
    }
}

TEST_F(HotUpdateManagerTest, ConfigurationNamesThatLeaveTheUpdateFolderAreRefusedAndOpenNothing) {
    // Valid configurations lie outside the update folder, where a bad name would reach them.
    WriteText(root / "outside.json", kMark + kMainConfig);
    WriteText(Streaming() / "side.json", kMark + kMainConfig);
    std::filesystem::create_symlink(root / "outside.json", Update() / "link.json");
    // In "a/../../side" the first ".." only cancels "a" and the second one climbs out, so looking
    // at the start of a name is not enough. The last name is built with an explicit length of 6;
    // without it the string would end at the zero byte and be plain "main".
    for (const std::string& name : std::vector<std::string>{"../../outside", "../side", "a/../../side", "",
                                                            "/etc/passwd", "..\\side", std::string("main\0x", 6)}) {
        SCOPED_TRACE(name);
        Debug::ClearLines();
        EXPECT_FALSE(LoadConfig(name));
        // The message matters as much as the empty result: a configuration that is merely missing
        // also gives none, but without any message.
        EXPECT_TRUE(HasError("refused bundle configuration name")) << (Errors().empty() ? "" : Errors()[0]);
    }
    Debug::ClearLines();
    // This name is plain and passes the name check. The refusal comes later, when the file is
    // opened and the link turns out to lead outside, so the message is a different one.
    EXPECT_FALSE(LoadConfig("link"));
    EXPECT_TRUE(HasError("HotUpdateManager: 403 refused")) << (Errors().empty() ? "" : Errors()[0]);
}

// --- Merging -----------------------------------------------------------------------------------

TEST_F(HotUpdateManagerTest, MergeMakesOneHandlePerBundleAndAssetPointingAtTheirBundles) {
    MergeMain();
    ASSERT_EQ(Manager().bundleHandleDic.size(), 3u);
    ASSERT_EQ(Manager().assetHandleDic.size(), 5u);
    auto card = Manager().assetHandleDic.at("Card.prefab");
    EXPECT_EQ(card->assetInfo.bundleName, "ui");
    // Compares pointers: the asset shares the very handle held in bundleHandleDic, so a bundle
    // loaded for one asset is seen by the others.
    EXPECT_EQ(card->bundle, Bundle("ui"));
    ASSERT_EQ(card->dependencyBundles.size(), 2u);
    // Dependencies keep the order of the configuration, which is also the order in which they are
    // loaded.
    EXPECT_EQ(card->dependencyBundles[0], Bundle("common"));
    EXPECT_EQ(card->dependencyBundles[1], Bundle("fx"));
    // Merging opens no bundle. The asset, its bundle and the list of users stay empty until
    // LoadAsset is called.
    EXPECT_FALSE(card->asset);
    EXPECT_FALSE(Bundle("ui")->assetBundle);
    EXPECT_TRUE(Bundle("ui")->users.empty());
    EXPECT_EQ(Bundle("common")->bundleInfo.reservedText, "shared");
}

TEST_F(HotUpdateManagerTest, SecondConfigurationKeepsAKnownBundleHandleAndItsLoadedBundle) {
    MergeMain();
    ASSERT_TRUE(Manager().LoadAsset<TextAsset>("Note.txt"));
    std::shared_ptr<BundleHandle> ui = Bundle("ui");
    // Kept as a raw pointer to prove after the merge that the bundle is the same object and was
    // not loaded anew.
    AssetBundle* loaded = ui->assetBundle.get();
    ASSERT_NE(loaded, nullptr);

    BundleConfig more;
    // Uses the known key "ui" with another bundleName. The key decides: the existing handle stays,
    // and its bundleName is still "ui" afterwards.
    more.SetBundleInfo("ui", BundleInfo{"ui_other", "", 0, {}});
    more.SetBundleInfo("extra", BundleInfo{"extra", "", 0, {}});
    // fx is not listed in this configuration but is known from the first one, which is enough.
    more.assetInfos.push_back(AssetInfo{"Spark.txt", "fx", {}});
    // Depends on a bundle that the same configuration introduces, so new bundles must be known
    // before the assets are resolved. No file exists for "extra", which does not matter to a
    // merge.
    more.assetInfos.push_back(AssetInfo{"Note2.txt", "ui", {"extra"}});
    Manager().MergeBundleConfig(more);

    EXPECT_EQ(Bundle("ui"), ui);
    EXPECT_EQ(Bundle("ui")->bundleInfo.bundleName, "ui");
    EXPECT_EQ(Bundle("ui")->assetBundle.get(), loaded);
    // Three bundles plus "extra" make 4, as "ui" adds none; five assets plus two new ones make 7.
    EXPECT_EQ(Manager().bundleHandleDic.size(), 4u);
    EXPECT_EQ(Manager().assetHandleDic.size(), 7u);
    EXPECT_EQ(Manager().assetHandleDic.at("Note2.txt")->bundle, ui);
    auto spark = Manager().LoadAsset<TextAsset>("Spark.txt");
    ASSERT_TRUE(spark);
    EXPECT_EQ(dynamic_cast<TextAsset*>(spark->asset.get())->text(), "spark");
}

TEST_F(HotUpdateManagerTest, FaultyMergeThrowsAndChangesNothing) {
    MergeMain();
    struct Case {
        const char* what;
        std::vector<AssetInfo> assets;
        std::string expected;
    };
    // The index in a message counts from 0, so "asset 1" is the second entry. Several cases put a
    // valid New.txt or a valid dependency before the fault, so that a merge which stored entries
    // while checking them would leave traces.
    const std::vector<Case> cases = {
        {"unknown bundle", {{"New.txt", "nowhere", {}}}, "no configuration lists its bundle \"nowhere\""},
        {"unknown dependency", {{"New.txt", "ui", {"common", "nowhere"}}}, "the bundle \"nowhere\" it depends on"},
        {"known asset",
         {{"New.txt", "ui", {}}, {"Note.txt", "ui", {}}},
         "asset 1 \"Note.txt\": an asset of that name is already known"},
        {"listed twice", {{"New.txt", "ui", {}}, {"New.txt", "fx", {}}}, "asset 1 \"New.txt\": an asset of that name"},
        {"no name", {{"", "ui", {}}}, "asset 0: the asset has no name"},
    };
    // All cases run against the same manager, which works only because a refused merge leaves it
    // as it was.
    for (const Case& c : cases) {
        BundleConfig config;
        // Valid in itself and present in every case, to show that a fault among the assets also
        // keeps the new bundles out.
        config.SetBundleInfo("newBundle", BundleInfo{"newBundle", "", 0, {}});
        config.assetInfos = c.assets;
        try {
            Manager().MergeBundleConfig(config);
            // Reached only if the merge did not throw.
            ADD_FAILURE() << c.what << ": merged";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << c.what << ": " << e.what();
        }
        EXPECT_EQ(Manager().bundleHandleDic.count("newBundle"), 0u) << c.what;
        EXPECT_EQ(Manager().assetHandleDic.size(), 5u) << c.what;
        EXPECT_EQ(Manager().assetHandleDic.count("New.txt"), 0u) << c.what;
    }
}

// --- Loading assets ------------------------------------------------------------------------------

TEST_F(HotUpdateManagerTest, AssetIsLoadedAfterItsDependencyBundlesAndEachBundleRecordsTheUser) {
    MergeMain();
    auto card = Manager().LoadAsset<GameObject>("Card.prefab");
    ASSERT_TRUE(card);
    EXPECT_EQ(card, Manager().assetHandleDic.at("Card.prefab"));
    auto* object = dynamic_cast<GameObject*>(card->asset.get());
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->name(), "Card");
    EXPECT_TRUE(card->isTemplate);
    // The asset is recorded as a user of its dependency bundles too, not only of the bundle that
    // holds it.
    for (const char* name : {"common", "fx", "ui"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Bundle(name)->assetBundle);
        ASSERT_EQ(Bundle(name)->users.size(), 1u);
        // Users are held weakly and must be locked to be compared, so a bundle's list does not
        // keep an asset handle alive.
        EXPECT_EQ(Bundle(name)->users[0].lock(), card);
    }
    EXPECT_EQ(AssetBundle::LoadedCount(), 3u);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(HotUpdateManagerTest, SecondLoadOfAnAssetGivesTheSameHandleWithoutLoadingAgain) {
    MergeMain();
    auto first = Manager().LoadAsset<TextAsset>("Note.txt");
    ASSERT_TRUE(first);
    Object* asset = first->asset.get();
    // Were anything read again, it would now fail: the files are gone.
    std::filesystem::remove(Update() / "ui");
    auto second = Manager().LoadAsset<TextAsset>("Note.txt");
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->asset.get(), asset);
    EXPECT_EQ(AssetBundle::LoadedCount(), 1u);
    // Asking again for a loaded asset adds no second entry, so the count stays 1. The icon below
    // is another asset and raises it to 2.
    EXPECT_EQ(Bundle("ui")->users.size(), 1u);
    // Another asset of the loaded bundle uses it without reading the bundle file.
    auto icon = Manager().LoadAsset<Sprite>("Icon.png");
    ASSERT_TRUE(icon);
    EXPECT_EQ(dynamic_cast<Sprite*>(icon->asset.get())->width(), 4);
    EXPECT_EQ(Bundle("ui")->users.size(), 2u);
    EXPECT_EQ(AssetBundle::LoadedCount(), 2u); // ui and, for the icon, common
}

TEST_F(HotUpdateManagerTest, OnlyPrefabTemplatesAreMarkedAsTemplates) {
    MergeMain();
    // Card.json is loaded as a GameObject just like Card.prefab, so the flag cannot follow from
    // the type asked for.
    auto data = Manager().LoadAsset<GameObject>("Card.json");
    ASSERT_TRUE(data);
    EXPECT_FALSE(data->isTemplate);
    auto note = Manager().LoadAsset<TextAsset>("Note.txt");
    ASSERT_TRUE(note);
    EXPECT_FALSE(note->isTemplate);
}

TEST_F(HotUpdateManagerTest, UnknownOrEmptyNamesGiveNone) {
    MergeMain();
    EXPECT_FALSE(Manager().LoadAsset<TextAsset>("Nope.txt"));
    // Compared as a whole line, so an unknown name must give exactly this one message and nothing
    // else.
    ASSERT_EQ(Debug::Lines().size(), 1u);
    EXPECT_EQ(Debug::Lines()[0], "ERROR 未找到资源：Nope.txt");
    Debug::ClearLines();
    // An empty name also gives none, but silently, unlike an unknown one.
    EXPECT_FALSE(Manager().LoadAsset<TextAsset>(""));
    EXPECT_TRUE(Debug::Lines().empty());
}

TEST_F(HotUpdateManagerTest, MissingBundleFileIsAnErrorAndIsTriedAgainLater) {
    MergeMain();
    // Card.prefab needs common and then fx, so the load fails at the second dependency and never
    // gets to ui.
    std::filesystem::remove(Update() / "fx");
    EXPECT_FALSE(Manager().LoadAsset<GameObject>("Card.prefab"));
    // Two messages are expected: one names the bundle that failed, the other the asset that could
    // not be loaded because of it.
    EXPECT_TRUE(HasError("bundle \"fx\" cannot be loaded"));
    EXPECT_TRUE(HasError("asset \"Card.prefab\" is not loaded"));
    EXPECT_FALSE(Bundle("fx")->assetBundle);
    EXPECT_FALSE(Bundle("ui")->assetBundle); // stopped before its own bundle
    EXPECT_FALSE(Manager().assetHandleDic.at("Card.prefab")->asset);

    // With the file back in place the same call succeeds on the same handles, so a failure must
    // not be remembered.
    BundleFileWriter fx;
    fx.Add("Spark.txt", "text", "spark");
    fx.WriteTo(Update() / "fx");
    Debug::ClearLines();
    auto card = Manager().LoadAsset<GameObject>("Card.prefab");
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->asset);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(HotUpdateManagerTest, AssetMissingFromItsBundleOrOfAnotherTypeIsAFailureNotASuccess) {
    WriteBundles();
    BundleConfig config;
    config.SetBundleInfo("ui", BundleInfo{"ui", "", 0, {}});
    // Listed in the configuration but not written into the ui bundle, so the merge accepts it and
    // only the load can notice.
    config.assetInfos.push_back(AssetInfo{"Ghost.txt", "ui", {}});
    config.assetInfos.push_back(AssetInfo{"Note.txt", "ui", {}});
    Manager().MergeBundleConfig(config);

    EXPECT_FALSE(Manager().LoadAsset<TextAsset>("Ghost.txt"));
    EXPECT_TRUE(HasError("the bundle \"ui\" holds no asset \"Ghost.txt\""));
    EXPECT_FALSE(Manager().LoadAsset<Sprite>("Note.txt"));
    EXPECT_TRUE(HasError("holds \"Note.txt\" as another type"));
    // The object of the wrong type must not be stored in the handle, or the request for the right
    // type below would meet it.
    EXPECT_FALSE(Manager().assetHandleDic.at("Note.txt")->asset);
    // Asked for as what it is, it loads.
    EXPECT_TRUE(Manager().LoadAsset<TextAsset>("Note.txt"));
}

TEST_F(HotUpdateManagerTest, BundleNamesThatLeaveTheUpdateFolderAreRefused) {
    BundleFileWriter evil;
    // A well-formed bundle, so that a refusal can only come from where it lies and not from what
    // it holds.
    evil.Add("Note.txt", "text", "from outside");
    evil.WriteTo(root / "Assets/evil");
    evil.WriteTo(root / "outside");
    std::filesystem::create_symlink(root / "outside", Update() / "linked");
    for (const std::string& name :
         std::vector<std::string>{"../../Assets/evil", "../../outside", "/etc/passwd", "linked", ""}) {
        SCOPED_TRACE(name);
        // Each round merges Note.txt again. Without a fresh manager the second merge would throw,
        // because an asset of that name is already known.
        HotUpdateManager::ResetInstanceForTests();
        Debug::ClearLines();
        BundleConfig config;
        // The key stays the same while the tested name goes into bundleName, the field from which
        // the file is found.
        config.SetBundleInfo("b", BundleInfo{name, "", 0, {}});
        config.assetInfos.push_back(AssetInfo{"Note.txt", "b", {}});
        Manager().MergeBundleConfig(config);
        EXPECT_FALSE(Manager().LoadAsset<TextAsset>("Note.txt"));
        EXPECT_TRUE(HasError("cannot be loaded")) << (Errors().empty() ? "" : Errors()[0]);
        EXPECT_EQ(AssetBundle::LoadedCount(), 0u);
    }
}

TEST_F(HotUpdateManagerTest, DamagedBundleFileIsAnErrorNamingTheFile) {
    MergeMain();
    // Overwritten after the merge, which does not read bundle files, so the damage shows up at the
    // first load.
    WriteText(Update() / "ui", "an old file that is not a bundle");
    EXPECT_FALSE(Manager().LoadAsset<TextAsset>("Note.txt"));
    EXPECT_TRUE(HasError("HotUpDate/ui: not a bundle"));
    EXPECT_FALSE(Bundle("ui")->assetBundle);
}

TEST_F(HotUpdateManagerTest, GetAssetHandleGivesTheHandleAsItStandsWithoutLoading) {
    MergeMain();
    auto handle = Manager().GetAssetHandle<TextAsset>("Note.txt");
    ASSERT_TRUE(handle);
    EXPECT_EQ(handle, Manager().assetHandleDic.at("Note.txt"));
    EXPECT_FALSE(handle->asset);
    EXPECT_EQ(AssetBundle::LoadedCount(), 0u);
    // An unknown name gives none without a message here, whereas LoadAsset logs an error for it.
    EXPECT_FALSE(Manager().GetAssetHandle<TextAsset>("Nope.txt"));
    EXPECT_TRUE(Debug::Lines().empty());
}

// --- Fetching bundles ----------------------------------------------------------------------------

TEST_F(HotUpdateManagerTest, BundleIsFetchedFromTheLocationGiven) {
    WriteBundles();
    // Nothing has been merged: a fetch works from a location alone and needs no handles.
    auto fetch = Manager().LoadAssetBundleAsync(StreamingAssets::Path() + "/HotUpDate/common");
    EXPECT_FALSE(fetch.IsDone());
    Frame();
    ASSERT_TRUE(fetch.IsDone());
    Ref<AssetBundle> bundle = fetch.Result();
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("Hello.txt")->text(), "hello");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(HotUpdateManagerTest, FailedFetchGivesNoneAndTheClassErrorLine) {
    WriteBundles();
    WriteText(Update() / "junk", "junk");
    WriteText(root / "outside", "junk");
    struct Case {
        std::string location;
        std::string expected;
    };
    // For the junk file only the class prefix is fixed, since the rest of its message is not an
    // HTTP-like status.
    const std::vector<Case> cases = {
        {"HotUpDate/none", "ERROR HotUpdateManager/ERROR/404 not found: "},
        {(root / "outside").string(), "ERROR HotUpdateManager/ERROR/403 refused: "},
        {StreamingAssets::Path() + "/../outside", "ERROR HotUpdateManager/ERROR/403 refused: "},
        {"HotUpDate/junk", "ERROR HotUpdateManager/ERROR/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        Debug::ClearLines();
        auto fetch = Manager().LoadAssetBundleAsync(c.location);
        Frame();
        ASSERT_TRUE(fetch.IsDone());
        EXPECT_FALSE(fetch.Result());
        ASSERT_EQ(Debug::Lines().size(), 1u);
        // rfind with position 0 can match only at the very start, so this tests for a prefix.
        EXPECT_EQ(Debug::Lines()[0].rfind(c.expected, 0), 0u) << Debug::Lines()[0];
    }
    EXPECT_EQ(AssetBundle::LoadedCount(), 0u);
}

// Adds nothing of its own; it exists because StartCoroutine is called on a component.
class RoutineHost : public Component {};

TEST_F(HotUpdateManagerTest, RoutineHandsTheFetchedBundleToTheCaller) {
    WriteBundles();
    auto* host = GameObject::Create("Host")->AddComponent<RoutineHost>();
    // A coroutine started on a component cannot return the bundle to its caller, so the result
    // goes into a slot that caller and routine share.
    auto bundle = std::make_shared<Ref<AssetBundle>>();
    host->StartCoroutine(Manager().LoadAssetBundleRoutine("HotUpDate/fx", bundle));
    for (int i = 0; i < 3; ++i) Frame();
    ASSERT_TRUE(*bundle);
    EXPECT_EQ((*bundle)->LoadAsset<TextAsset>("Spark.txt")->text(), "spark");

    // Filled beforehand with the bundle fetched above. With an empty slot, a failure that cleared
    // it would look the same as one that left it alone.
    auto untouched = std::make_shared<Ref<AssetBundle>>(bundle->get());
    host->StartCoroutine(Manager().LoadAssetBundleRoutine("HotUpDate/none", untouched));
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(untouched->get(), bundle->get());
    ASSERT_EQ(Errors().size(), 1u);
    // The routine logs the bare status, without the "HotUpdateManager/ERROR/" prefix that
    // LoadAssetBundleAsync puts before it.
    EXPECT_EQ(Errors()[0].rfind("ERROR 404 not found: ", 0), 0u) << Errors()[0];
}

} // namespace
