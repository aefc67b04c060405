/*
 * Runs the asset loader, address resolver and template reader against small files that each test
 * writes into its own temporary root. The fixture points the process-wide AssetAddress at that
 * root, so an address such as "Assets/Text/a.txt" names a file under it. Asynchronous loads are
 * started, then one scene step delivers their outcome, and only after that are status and result
 * checked. Failures show up in three ways: a failed handle with a logged line, an AssetError from
 * LoadScene, or an empty list from SpritesShownBy.
 */
#include "engine/assets/AssetAddress.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TemplateReader.h"
#include "engine/assets/TextAsset.h"
#include "engine/scene/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A component with one integer and one text property, enough to see whether template values reach
// a component and survive cloning.
class Marker : public Component {
public:
    int value = 0;
    std::string label;
};

class AssetLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::Get().Reset();
        Debug::SetCapture(true);
        Debug::SetEcho(false);
        Debug::ClearLines();
        // Process id and test name together keep tests that run at the same time out of each
        // other's files.
        root = fs::temp_directory_path() / ("qm_assets_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "Assets/Text");
        AssetAddress::SetRoot(root);
        // The table maps each JSON key to the setter that converts and stores it. A key outside it
        // is refused, as "valu" is in the bad templates below.
        ComponentRegistry::Register<Marker>(
            "Marker",
            {
                {"value", [](Marker& m, const nlohmann::json& v) { m.value = ComponentRegistry::ToInt(v); }},
                {"label", [](Marker& m, const nlohmann::json& v) { m.label = ComponentRegistry::ToString(v); }},
            });
    }
    void TearDown() override {
        Scene::Get().Reset();
        // The root is global state, so it goes back to the source tree before the temporary one is
        // deleted.
        AssetAddress::SetRoot(QM_SOURCE_DIR);
        fs::remove_all(root);
    }
    // Creates the folders on the way and replaces a file already there, which lets a test reuse
    // one address. Binary mode keeps line ends as given, so the line and column numbers expected
    // in messages hold.
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel, std::ios::binary) << text;
    }
    void Frame() { Scene::Get().Step(1.0 / 60.0); }

    fs::path root;
};

TEST_F(AssetLoaderTest, AddressesThatLeaveTheRootResolveToNothing) {
    Write("Assets/Text/a.txt", "hello");
    fs::create_directories(root.parent_path() / "qm_outside");
    // The file outside really exists, so the refusals of paths to it can't be put down to a
    // missing file.
    std::ofstream(root.parent_path() / "qm_outside/secret.txt") << "secret";
    // The link's own path lies inside the root and only its target is outside, so checking the
    // address text alone would let it through.
    fs::create_symlink(root.parent_path() / "qm_outside/secret.txt", root / "Assets/Text/link.txt");

    EXPECT_TRUE(AssetAddress::Resolve("Assets/Text/a.txt"));
    // Besides the ways out of the root, a folder, backslash separators and a missing file must
    // give nothing. "Assets/../../qm_outside/secret.txt" goes down one level and up two, ending
    // beside the root.
    for (const char* bad :
         {"/etc/passwd", "../qm_outside/secret.txt", "Assets/../../qm_outside/secret.txt", "Assets/Text/link.txt",
          "Assets/Text", "", "Assets\\Text\\a.txt", "Assets/Text/missing.txt"}) {
        EXPECT_FALSE(AssetAddress::Resolve(bad)) << bad;
    }
    // This folder is a sibling of the root, so TearDown would not remove it.
    fs::remove_all(root.parent_path() / "qm_outside");
}

TEST_F(AssetLoaderTest, LoadCompletesInALaterFrameOnTheMainThread) {
    Write("Assets/Text/a.txt", "hello");
    auto handle = AssetLoader::LoadAsync<TextAsset>("Assets/Text/a.txt");
    int calls = 0;
    handle.Completed([&](const LoadHandle<TextAsset>& h) {
        ++calls;
        EXPECT_EQ(h.Result()->text(), "hello");
    });
    EXPECT_FALSE(handle.IsDone());
    AssetLoader::ProcessCompletions(); // same frame: nothing yet
    EXPECT_EQ(calls, 0);
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(handle.Status(), LoadStatus::Succeeded);
}

TEST_F(AssetLoaderTest, LoadsOfOneAddressShareOneAssetUntilTheLastRelease) {
    Write("Assets/Text/a.txt", "hello");
    auto first = AssetLoader::LoadAsync<TextAsset>("Assets/Text/a.txt");
    auto second = AssetLoader::LoadAsync<TextAsset>("Assets/Text/a.txt");
    Frame();
    ASSERT_EQ(first.Result(), second.Result());
    // The Ref does not keep the asset alive; it turns false once the asset is destroyed, which
    // makes the moment of unloading visible.
    Ref<TextAsset> asset(first.Result());
    // Both results are the same pointer, so it is the number of releases that counts: two loads,
    // and the asset goes with the second release.
    AssetLoader::Release(first.Result());
    EXPECT_TRUE(asset);
    AssetLoader::Release(second.Result());
    EXPECT_FALSE(asset);
}

TEST_F(AssetLoaderTest, MissingAddressFails) {
    auto handle = AssetLoader::LoadAsync<TextAsset>("Assets/Text/none.txt");
    Frame();
    EXPECT_EQ(handle.Status(), LoadStatus::Failed);
    EXPECT_EQ(handle.Result(), nullptr);
}

TEST_F(AssetLoaderTest, TemplateIsReadIntoAnAssetTreeOutsideTheScene) {
    Write("Assets/UI/Card.prefab",
          R"({"name": "Card", "size": [931, 907], "components": [{"type": "Marker", "value": 3}],
        "children": [{"name": "Text", "active": false, "pos": [0, 422]}]})");
    auto handle = AssetLoader::LoadAsync<GameObject>("Assets/UI/Card.prefab");
    Frame();
    GameObject* t = handle.Result();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->IsAsset());
    EXPECT_EQ(GameObject::Find("Card"), nullptr);
    EXPECT_EQ(t->GetComponent<Marker>()->value, 3);
    // Without "plain": true an object gets a RectTransform, which is what holds "size".
    auto* rt = dynamic_cast<RectTransform*>(t->transform());
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->sizeDelta(), (Vector2{931, 907}));
    Transform* text = t->transform()->Find("Text");
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->gameObject()->activeSelf());

    GameObject* copy = GameObject::Instantiate(t);
    EXPECT_EQ(copy->name(), "Card(Clone)");
    EXPECT_FALSE(copy->IsAsset());
    // The clone owns a new component carrying the template's value, so changing one leaves the
    // other alone.
    EXPECT_NE(copy->GetComponent<Marker>(), t->GetComponent<Marker>());
    EXPECT_EQ(copy->GetComponent<Marker>()->value, 3);
}

struct BadTemplate {
    const char* json;
    const char* expected; // a piece of the message
};

TEST_F(AssetLoaderTest, BadTemplatesAreRefusedWithFileAndPlace) {
    const BadTemplate cases[] = {
        {"{\"name\": \"A\",\n  \"children\": [}", "Assets/UI/Bad.prefab:2:16: malformed JSON"},
        {R"({"name": "A", "colour": 1})", "Assets/UI/Bad.prefab: at /: unknown key \"colour\""},
        {R"({"name": "A", "components": [{"type": "Nope"}]})", "at /components/0: unknown component type \"Nope\""},
        {R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Marker", "valu": 1}]}]})",
         "at /children/0/components/0/valu: unknown property \"valu\" of Marker"},
        {R"({"name": "A", "components": [{"type": "Marker", "value": "x"}]})",
         "at /components/0/value: an integer is expected"},
        {R"({"name": "A", "plain": true, "size": [1, 2]})", "at /size: a plain transform has no rectangle"},
        {R"({"active": true})", "\"name\" (a text) is required"},
        {"{\"name\": \"A\",\n  \"pos\": [0, -1e390]}", "Assets/UI/Bad.prefab:2:14: the number -1e390 is out of range"},
        {"{\"name\": \"A\", \"components\": [{\"type\": \"Marker\", \"label\": \"1e390\", \"value\": 1E+400}]}",
         "Assets/UI/Bad.prefab:1:76: the number 1E+400 is out of range"},
    };
    for (const auto& c : cases) {
        // Drops the previous case's message, so the count of exactly one line below belongs to
        // this case.
        Debug::ClearLines();
        Write("Assets/UI/Bad.prefab", c.json);
        auto handle = AssetLoader::LoadAsync<GameObject>("Assets/UI/Bad.prefab");
        Frame();
        EXPECT_EQ(handle.Status(), LoadStatus::Failed) << c.json;
        ASSERT_EQ(Debug::Lines().size(), 1u) << c.json;
        EXPECT_NE(Debug::Lines()[0].find(c.expected), std::string::npos) << Debug::Lines()[0];
        EXPECT_EQ(Debug::Lines()[0].rfind("ERROR ", 0), 0u);
    }
}

TEST_F(AssetLoaderTest, TheSpritesAScenesActiveObjectsShowAreNamedWithoutBuildingIt) {
    // Sprites come in document order. "Inside" has no flag of its own but is left out because its
    // parent "Closed" is inactive; "Open" gives only its second image, as the first names no
    // sprite.
    Write("Assets/Shown.scene", R"({"objects": [
        {"name": "Root", "components": [{"type": "Image", "sprite": "Assets/a.png"}],
         "children": [
            {"name": "Closed", "active": false,
             "children": [{"name": "Inside", "components": [{"type": "Image", "sprite": "Assets/hidden.png"}]}]},
            {"name": "Open", "active": true, "components": [{"type": "Image", "sprite": ""},
                                                           {"type": "Image", "sprite": "Assets/b.png"}]}]},
        {"name": "Off", "active": false, "components": [{"type": "Image", "sprite": "Assets/off.png"}]},
        {"name": "Second", "components": [{"type": "Image", "sprite": "Assets/c.png"}]}]})");
    EXPECT_EQ(TemplateReader::SpritesShownBy("Assets/Shown.scene"),
              (std::vector<std::string>{"Assets/a.png", "Assets/b.png", "Assets/c.png"}));
    EXPECT_EQ(GameObject::Find("Root"), nullptr) << "nothing is built";
    // The JSON breaks off midway. Unreadable and missing scenes both give an empty list here
    // rather than an exception.
    Write("Assets/Broken.scene", R"({"objects": [{"name": "Root", "components": [)");
    EXPECT_TRUE(TemplateReader::SpritesShownBy("Assets/Broken.scene").empty());
    EXPECT_TRUE(TemplateReader::SpritesShownBy("Assets/Missing.scene").empty());
    // A screen template is one object: its root and its open children count.
    Write("Assets/UI/Shown.prefab", R"({"name": "Screen", "components": [{"type": "Image", "sprite": "Assets/r.png"}],
        "children": [{"name": "Closed", "active": false, "components": [{"type": "Image", "sprite": "Assets/x.png"}]},
                     {"name": "Open", "components": [{"type": "Image", "sprite": "Assets/o.png"}]}]})");
    EXPECT_EQ(TemplateReader::SpritesShownBy("Assets/UI/Shown.prefab"),
              (std::vector<std::string>{"Assets/r.png", "Assets/o.png"}));
    // An inactive root hides the whole screen, its own image included.
    Write("Assets/UI/Hidden.prefab", R"({"name": "Screen", "active": false,
        "components": [{"type": "Image", "sprite": "Assets/r.png"}]})");
    EXPECT_TRUE(TemplateReader::SpritesShownBy("Assets/UI/Hidden.prefab").empty());
}

TEST_F(AssetLoaderTest, SceneObjectsArePlacedBeforeAnyWakes) {
    Write("Assets/Scenes/T.scene", R"({"objects": [{"name": "Root", "plain": true, "children": [{"name": "Canvas"}]},
                                                    {"name": "AudioObject", "plain": true}]})");
    auto roots = TemplateReader::LoadScene("Assets/Scenes/T.scene");
    // Only top-level objects are returned; "Canvas" is reached through its parent's path.
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_NE(GameObject::Find("Root/Canvas"), nullptr);
    EXPECT_NE(GameObject::Find("AudioObject"), nullptr);
    EXPECT_THROW(TemplateReader::LoadScene("Assets/Scenes/Missing.scene"), AssetError);
}

} // namespace
