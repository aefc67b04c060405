/*
 * Checks the bundle container from raw bytes to decoded assets. BundleFileWriter builds a bundle
 * in memory or on disk, AssetBundle loads its table of contents, and LoadAsset then decodes single
 * entries into text, sprites or templates. Faults therefore appear at two moments: a bad header or
 * table when the bundle loads, a bad payload only when its asset is requested. Loaded bundles are
 * counted globally through LoadedCount, so the tests that check this count depend on starting with
 * none loaded.
 */
#include "BundleFileWriter.h"
#include "StreamingAssetsSandbox.h"
#include "support/TinyPictures.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/SpriteDecoder.h"
#include "engine/assets/TextAsset.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

using namespace engine;

namespace {

// Fixture for all tests here. It inherits the update folder in which the file-based tests write
// their bundles.
class AssetBundleTest : public StreamingAssetsSandbox {
protected:
    // Returns a fresh writer by value, holding one asset of each type. A test can change its copy,
    // as the malformed-file cases do, without affecting another.
    static BundleFileWriter Sample() {
        BundleFileWriter w;
        w.Add("Hello.txt", "text", "hello, 世界");
        // The colour is packed as red, green, blue, alpha from the highest byte down: 0xFF000080
        // is full red at half opacity, which the pixel checks find as FF at byte 0, 00 at byte 1
        // and 80 at byte 3.
        w.Add("Icon.png", "sprite", BundleFileWriter::Png(3, 2, 0xFF000080u));
        w.Add("Card.prefab", "template", R"({"name": "Card", "size": [120, 80], "children": [{"name": "Face"}]})");
        return w;
    }
    // The message of the AssetError that loading these bytes throws; empty when none is thrown.
    static std::string LoadError(const std::vector<uint8_t>& bytes) {
        try {
            // The returned bundle is ignored because these bytes should be refused. If one did
            // load, it would stay registered, and the LoadedCount check in the malformed-file test
            // would catch it.
            AssetBundle::LoadFromMemory(bytes, "broken.bundle");
        } catch (const AssetError& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(AssetBundleTest, FileGivesItsAssetsByNameAsTextSpriteAndTemplate) {
    Sample().WriteTo(Update() / "ui");
    AssetBundle* bundle = AssetBundle::LoadFromFile(Update() / "ui");
    ASSERT_NE(bundle, nullptr);
    // The names come back in the order they were added, with their extensions, although the loaded
    // objects drop the extension from their own name.
    EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"Hello.txt", "Icon.png", "Card.prefab"}));
    EXPECT_EQ(bundle->LoadedAssetCount(), 0u); // decoded on request only

    TextAsset* text = bundle->LoadAsset<TextAsset>("Hello.txt");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "hello, 世界");
    EXPECT_EQ(text->name(), "Hello");

    Sprite* icon = bundle->LoadAsset<Sprite>("Icon.png");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->width(), 3);
    EXPECT_EQ(icon->height(), 2);
    // Asserted before the indexing below: 3 x 2 pixels at four bytes each make 24 bytes.
    ASSERT_EQ(icon->pixels().size(), 3u * 2u * 4u);
    EXPECT_EQ(icon->pixels()[0], 0xFF);
    EXPECT_EQ(icon->pixels()[1], 0x00);
    EXPECT_EQ(icon->pixels()[3], 0x80);

    GameObject* card = bundle->LoadAsset<GameObject>("Card.prefab");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->name(), "Card");
    EXPECT_TRUE(card->IsAsset());
    EXPECT_NE(card->transform()->Find("Face"), nullptr);
    EXPECT_EQ(GameObject::Find("Card"), nullptr); // a template is not in the scene
}

TEST_F(AssetBundleTest, ASpriteIsReadInTheFormatItsBytesAreInWhateverItsName) {
    // The shipped pictures are WebP under .png names; a bundle built from them must read them.
    const std::filesystem::path shipped =
        std::filesystem::path(QM_SOURCE_DIR) / "Assets/HotUpDate/Sprites/Background.png";
    std::ifstream in(shipped, std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration. Stream-buffer iterators copy each byte as it is, without skipping whitespace as
    // formatted input would.
    const std::string shippedBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A WebP file is a RIFF container with its format name at bytes 8 to 11. If the picture could
    // not be opened, the string would be empty and compare would throw, which also fails the test.
    ASSERT_EQ(shippedBytes.compare(8, 4, "WEBP"), 0) << "the shipped background is a WebP picture";
    BundleFileWriter w;
    w.Add("Tiny.png", "sprite", TinyPictures::AsString(TinyPictures::WebP()));
    w.Add("TinyPng.png", "sprite", TinyPictures::AsString(TinyPictures::Png()));
    w.Add("Background.png", "sprite", shippedBytes);
    AssetBundle* bundle = AssetBundle::LoadFromMemory(w.Raw(), "pictures.bundle");
    for (const char* name : {"Tiny.png", "TinyPng.png"}) {
        Sprite* tiny = bundle->LoadAsset<Sprite>(name);
        ASSERT_NE(tiny, nullptr) << name;
        EXPECT_EQ(tiny->width(), TinyPictures::kWidth) << name;
        EXPECT_EQ(tiny->height(), TinyPictures::kHeight) << name;
        EXPECT_EQ(tiny->pixels(), TinyPictures::Rgba()) << name;
    }
    Sprite* background = bundle->LoadAsset<Sprite>("Background.png");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->name(), "Background");
    // This sprite comes straight from the decoder and belongs to no bundle, so the test has to own
    // and free it. Those from LoadAsset are left alone, because their bundle frees them.
    std::unique_ptr<Sprite> fromFile(SpriteDecoder::FromFile(shipped, "Background", shipped.string()));
    EXPECT_EQ(background->width(), 1080);
    EXPECT_EQ(background->height(), 1920);
    EXPECT_TRUE(background->pixels() == fromFile->pixels()) << "the bundle decodes what the file decodes";
    EXPECT_EQ(background->pixels().size(), 1080u * 1920u * 4u);
}

TEST_F(AssetBundleTest, EveryRequestGivesTheSameObjectAndOtherTypesOrNamesGiveNone) {
    AssetBundle* bundle = AssetBundle::LoadFromMemory(Sample().Raw(), "sample");
    TextAsset* first = bundle->LoadAsset<TextAsset>("Hello.txt");
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("Hello.txt"), first);
    EXPECT_EQ(bundle->LoadAsset<Sprite>("Hello.txt"), nullptr);
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("Card.prefab"), nullptr);
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("hello.txt"), nullptr); // names match exactly
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("Missing.txt"), nullptr);
    // The two are Hello.txt and Card.prefab. Asking for the template as text gave null but still
    // decoded and kept it, whereas the repeated requests for Hello.txt and the unmatched names
    // added nothing.
    EXPECT_EQ(bundle->LoadedAssetCount(), 2u);
}

TEST_F(AssetBundleTest, MalformedFilesAreRefusedNamingTheSourceAndTheFault) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string expected;
    };
    BundleFileWriter w = Sample();
    // Changes are made on copies, because w must stay well formed: later cases call its Raw with a
    // replacement table of contents.
    BundleFileWriter wrongMagic = w;
    wrongMagic.magic = "QMAX";
    BundleFileWriter version2 = w;
    version2.version = 2;
    // Bytes 8 to 10 belong to the header's table length. Overwriting them makes the header claim a
    // far longer table than the file holds.
    std::vector<uint8_t> longTable = w.Raw();
    longTable[8] = 0xFF;
    longTable[9] = 0xFF;
    longTable[10] = 0xFF;
    // Wraps the given entries in an otherwise valid table, so the entry itself is the only fault.
    auto item = [](const std::string& fields) { return R"({"assets": [)" + fields + "]}"; };
    // In the wrapping case the offset is 2^64 - 1. Added to the size 2 in 64 bits it gives 1,
    // which looks like an end inside the file, so a range check that merely adds the two would
    // accept it.
    const std::vector<Case> cases = {
        {"empty", {}, "shorter than the 12-byte header"},
        {"short", {'Q', 'M', 'A', 'B', 1, 0}, "shorter than the 12-byte header"},
        {"magic", wrongMagic.Raw(), "does not begin with \"QMAB\""},
        {"version", version2.Raw(), "version 2 is not supported"},
        {"table length", longTable, "only"},
        {"json", w.Raw(R"({"assets": [)"), "table of contents: malformed JSON"},
        {"no list", w.Raw(R"({"items": []})"), "a list \"assets\" is expected"},
        {"extra key", w.Raw(R"({"assets": [], "x": 1})"), "unknown key \"x\""},
        {"entry key", w.Raw(item(R"({"name": "a", "type": "text", "offset": 0, "size": 1, "crc": 0})")),
         "/assets/0: unknown key \"crc\""},
        {"no name", w.Raw(item(R"({"type": "text", "offset": 0, "size": 1})")), "/assets/0/name"},
        {"empty name", w.Raw(item(R"({"name": "", "type": "text", "offset": 0, "size": 1})")), "/assets/0/name"},
        {"twice", w.Raw(item(R"({"name": "a", "type": "text", "offset": 0, "size": 1},
                                 {"name": "a", "type": "text", "offset": 1, "size": 1})")),
         "/assets/1/name: \"a\" is named twice"},
        {"type", w.Raw(item(R"({"name": "a", "type": "script", "offset": 0, "size": 1})")), "unknown type \"script\""},
        {"negative", w.Raw(item(R"({"name": "a", "type": "text", "offset": -1, "size": 1})")), "/assets/0/offset"},
        {"fraction", w.Raw(item(R"({"name": "a", "type": "text", "offset": 0, "size": 1.5})")), "/assets/0/size"},
        {"past the end", w.Raw(item(R"({"name": "a", "type": "text", "offset": 10, "size": 100000})")),
         "lie outside the"},
        {"wrapping range", w.Raw(item(R"({"name": "a", "type": "text", "offset": 18446744073709551615, "size": 2})")),
         "lie outside the"},
    };
    for (const Case& c : cases) {
        std::string error = LoadError(c.bytes);
        EXPECT_NE(error.find("broken.bundle: "), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
    }
    // A refused bundle must leave nothing behind in the global count.
    EXPECT_EQ(AssetBundle::LoadedCount(), 0u);
}

TEST_F(AssetBundleTest, UndecodablePayloadIsAnErrorNamingBundleAndAsset) {
    BundleFileWriter w;
    w.Add("Broken.png", "sprite", "not a picture");
    w.Add("Broken.prefab", "template", R"({"name": "x", "size": })");
    w.Add("Unknown.prefab", "template", R"({"name": "x", "components": [{"type": "NoSuchComponent"}]})");
    // The number is valid JSON but exceeds the largest double, about 1.8e308. It stands on the
    // second line after a space, "pos", a colon, a space and a bracket, hence column 10.
    w.Add("Far.prefab", "template", "{\"name\": \"x\",\n \"pos\": [1e390, 0]}");
    // A PNG whose header says 20000 x 20000 pixels (3 GB decoded): refused from the header.
    std::string huge = BundleFileWriter::Png(1, 1, 0xFFFFFFFFu);
    // In a PNG the width is at byte 16 and the height at byte 20, each as four bytes with the
    // highest first; 0x4E20 is 20000. The explicit length 4 is needed because the literal begins
    // with zero bytes and would otherwise make an empty string.
    for (int at : {16, 20}) huge.replace(at, 4, std::string("\x00\x00\x4E\x20", 4));
    w.Add("Huge.png", "sprite", huge);
    // Loading succeeds despite the broken payloads, since only the table of contents is checked at
    // this point.
    AssetBundle* bundle = AssetBundle::LoadFromMemory(w.Raw(), "bad.bundle");
    const std::pair<const char*, const char*> cases[] = {
        {"Broken.png", "not a readable picture"},
        {"Broken.prefab", "malformed JSON"},
        {"Unknown.prefab", "NoSuchComponent"},
        {"Far.prefab", ":2:10: the number 1e390 is out of range"},
        {"Huge.png", ": the picture is 20000 x 20000 pixels; at most 8192 pixels a side are read"},
    };
    for (const auto& [name, what] : cases) {
        try {
            bundle->LoadAsset(name);
            // Records a failure without leaving the loop, so the remaining assets are still tried.
            ADD_FAILURE() << name << " was decoded";
        } catch (const AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("bad.bundle/") + name), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(what), std::string::npos) << e.what();
        }
    }
    // An asset that failed to decode is not kept, not even as an empty entry.
    EXPECT_EQ(bundle->LoadedAssetCount(), 0u);
}

TEST_F(AssetBundleTest, AFileBundleReadsAnAssetsBytesOnlyWhenTheAssetIsAskedFor) {
    BundleFileWriter w;
    w.Add("Small.txt", "text", "small");
    w.Add("Large.txt", "text", std::string(1 << 20, 'x'));
    w.Add("Last.txt", "text", "last");
    w.WriteTo(Update() / "big");
    AssetBundle* bundle = AssetBundle::LoadFromFile(Update() / "big");
    // The payloads are still on the disk: what changes there is what a request reads.
    std::vector<uint8_t> bytes = w.Raw();
    // The same bytes as the file, used to find positions in it. Searching from the end finds the
    // payload rather than text in the table, which comes first.
    const std::string raw(bytes.begin(), bytes.end());
    {
        // Opening for both input and output keeps the existing contents; output alone would
        // truncate the file. The new text has the same five-byte length, so no offset in the table
        // goes stale, and the enclosing block closes the stream so that the change reaches the
        // file before the bundle reads it.
        std::fstream f(Update() / "big", std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(raw.rfind("small")));
        f << "SMALL";
    }
    ASSERT_NE(bundle->LoadAsset<TextAsset>("Small.txt"), nullptr);
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("Small.txt")->text(), "SMALL");
    // A file cut short after loading: the asset beyond the cut cannot be read, and says so.
    std::filesystem::resize_file(Update() / "big", raw.rfind("last"));
    // The cut is made where the last payload begins, so none of its bytes remain, while the table
    // read earlier still lists the asset.
    try {
        bundle->LoadAsset("Last.txt");
        ADD_FAILURE() << "an asset past the end of the file was read";
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("bundle file cannot be read at bytes"), std::string::npos) << e.what();
    }
}

TEST_F(AssetBundleTest, UnloadingFreesTheBundleAndItsAssets) {
    // These references do not keep their targets alive; each one tests false once its object has
    // been destroyed, which is how the test observes the unloading.
    Ref<AssetBundle> bundle(AssetBundle::LoadFromMemory(Sample().Raw(), "a"));
    Ref<Object> text(bundle->LoadAsset<TextAsset>("Hello.txt"));
    Ref<GameObject> card(bundle->LoadAsset<GameObject>("Card.prefab"));
    Ref<AssetBundle> other(AssetBundle::LoadFromMemory(Sample().Raw(), "b"));
    EXPECT_EQ(AssetBundle::LoadedCount(), 2u);

    AssetBundle::Unload(bundle.get());
    EXPECT_FALSE(bundle);
    EXPECT_FALSE(text);
    EXPECT_FALSE(card);
    // The second bundle has the same contents and asset names under another source name, and
    // unloading the first must not touch it.
    EXPECT_TRUE(other);
    EXPECT_EQ(AssetBundle::LoadedCount(), 1u);

    // Resetting the scene unloads the bundles that are still loaded, so none carries over.
    Scene::Get().Reset();
    EXPECT_FALSE(other);
    EXPECT_EQ(AssetBundle::LoadedCount(), 0u);
}

TEST_F(AssetBundleTest, MissingFileIsAnErrorNamingIt) {
    try {
        AssetBundle::LoadFromFile(Update() / "nothing");
        ADD_FAILURE() << "a missing file was loaded";
    } catch (const AssetError& e) {
        // The message must contain the full path, not just the file name.
        EXPECT_NE(std::string(e.what()).find((Update() / "nothing").string()), std::string::npos) << e.what();
    }
}

} // namespace
