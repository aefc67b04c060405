/*
 * Checks the asset loader against a temporary folder that holds one text file, "alpha", so that no
 * shipped asset is touched. A test asks for an address, steps the scene once so that the pending
 * load can finish, and then looks at the callback, at the cache in loadDic and at the captured
 * log. The order of request, step and expectation matters, since nothing has been delivered before
 * the step.
 */
#include "core/base/AssetbankLoader.h"
#include "engine/assets/AssetAddress.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/scene/Debug.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"
#include "support/TestFolder.h"

#include <filesystem>

#include <fstream>

using namespace engine;
namespace fs = std::filesystem;

namespace {

class AssetbankLoaderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = TestFolder("qm_bank_");
        // Files left by a run that was cut short would otherwise be seen as assets.
        fs::remove_all(root);
        fs::create_directories(root / "Assets");
        std::ofstream(root / "Assets/a.txt") << "alpha";
        AssetAddress::SetRoot(root);
    }
    void TearDown() override {
        EngineTest::TearDown();
        // The asset root outlives the fixture, so it goes back to the source tree; otherwise later
        // tests would look for assets in a deleted folder.
        AssetAddress::SetRoot(QM_SOURCE_DIR);
        fs::remove_all(root);
    }
    AssetbankLoader& bank() { return *AssetbankLoader::Instance(); }
    void Frame() { Scene::Get().Step(1.0 / 60.0); }
    fs::path root;
};

TEST_F(AssetbankLoaderTest, FirstRequestCallsBackAndFillsTheCache) {
    TextAsset* received = nullptr;
    bank().LoadAssetPathAsync<TextAsset>("Assets/a.txt",
                                         [&](const LoadHandle<TextAsset>& h) { received = h.Result(); });
    // The cache is filled when the load completes, not when it is requested.
    EXPECT_EQ(bank().GetLoadDicsPerfabs<TextAsset>("Assets/a.txt"), nullptr);
    Frame();
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(bank().GetLoadDicsPerfabs<TextAsset>("Assets/a.txt"), received);
}

TEST_F(AssetbankLoaderTest, CachedAddressCallsNoCallback) {
    bank().LoadAssetPathAsync<TextAsset>("Assets/a.txt");
    Frame();
    int calls = 0;
    // The entry made by the first request is found here, and the callback is not run, even a frame
    // later. Code that needs the object must therefore ask GetLoadDicsPerfabs first and not rely
    // on the callback alone.
    bank().LoadAssetPathAsync<TextAsset>("Assets/a.txt", [&](const LoadHandle<TextAsset>&) { ++calls; });
    Frame();
    EXPECT_EQ(calls, 0);
}

TEST_F(AssetbankLoaderTest, TwoRequestsBeforeTheFirstCompletesCallBothOnceAndCacheOneEntry) {
    int first = 0, second = 0;
    bank().LoadAssetPathAsync<TextAsset>("Assets/a.txt", [&](const LoadHandle<TextAsset>&) { ++first; });
    bank().LoadAssetPathAsync<TextAsset>("Assets/a.txt", [&](const LoadHandle<TextAsset>&) { ++second; });
    Frame();
    Frame();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // Both loads were under way before either had an entry, so the second completion meets an
    // address that is already cached and must leave one entry.
    EXPECT_EQ(bank().loadDic.size(), 1u);
}

TEST_F(AssetbankLoaderTest, CachedObjectOfAnotherTypeGivesNone) {
    bank().LoadAssetPathAsync<TextAsset>("Assets/a.txt");
    Frame();
    // The entry exists, but a lookup under the wrong type gives null and leaves the entry in
    // place, as the next line shows.
    EXPECT_EQ(bank().GetLoadDicsPerfabs<Sprite>("Assets/a.txt"), nullptr);
    EXPECT_NE(bank().GetLoadDicsPerfabs<TextAsset>("Assets/a.txt"), nullptr);
}

TEST_F(AssetbankLoaderTest, MissingAddressIsLoggedAndNotCached) {
    bool called = false;
    // A non-null marker that is not dereferenced: if it turns null, the callback really delivered
    // null.
    TextAsset* result = reinterpret_cast<TextAsset*>(1);
    bank().LoadAssetPathAsync<TextAsset>("Assets/none.txt", [&](const LoadHandle<TextAsset>& h) {
        called = true;
        result = h.Result();
    });
    Frame();
    EXPECT_TRUE(called);
    EXPECT_EQ(result, nullptr);
    EXPECT_TRUE(bank().loadDic.empty());
    ASSERT_EQ(Debug::Lines().size(), 1u);
    EXPECT_EQ(Debug::Lines()[0], "ERROR 未找到资源：Assets/none.txt");
}

TEST_F(AssetbankLoaderTest, TableLoadHandsTheTextOverThenReleasesIt) {
    std::string text;
    Ref<TextAsset> seen;
    Task task = bank().LoadAsset<TextAsset>("Assets/a.txt", [&](TextAsset* a) {
        // The text is copied here because the asset is gone once the callback returns.
        text = a->text();
        seen = Ref<TextAsset>(a);
    });
    EXPECT_FALSE(task.IsCompleted());
    Frame();
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(text, "alpha");
    EXPECT_FALSE(seen); // released after the callback
    EXPECT_TRUE(bank().loadDic.empty());
    EXPECT_EQ(Debug::Lines(), (std::vector<std::string>{"开始读取"}));
}

TEST_F(AssetbankLoaderTest, TableLoadOfAMissingTextCompletesWithoutCallback) {
    bool called = false;
    Task task = bank().LoadAsset<TextAsset>("Assets/none.txt", [&](TextAsset*) { called = true; });
    Frame();
    EXPECT_TRUE(task.IsCompleted());
    // A missing file is no fault of the task; the caller notices it by the callback that did not
    // run.
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_FALSE(called);
}

TEST_F(AssetbankLoaderTest, ExceptionInTheTableCallbackFaultsTheTask) {
    // The exception ends up in the task and does not escape from Frame().
    Task task = bank().LoadAsset<TextAsset>("Assets/a.txt", [](TextAsset*) { throw std::runtime_error("bad line"); });
    Frame();
    EXPECT_TRUE(task.IsFaulted());
}

TEST_F(AssetbankLoaderTest, UnloadOfAnUncachedAddressLogsAnError) {
    bank().UnloadPathAsset("Assets/a.txt");
    EXPECT_EQ(Debug::Lines(), (std::vector<std::string>{"ERROR 内存中没有资源可以进行卸载"}));
}

} // namespace
