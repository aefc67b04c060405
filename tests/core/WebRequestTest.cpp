/*
 * Checks the life of a WebRequest that reads local files: Get or GetAssetBundle makes it,
 * SendWebRequest queues it, and the next scene frame carries it out. The tests send first, look at
 * the pending state, step one Frame and then read result, code, error and data. Others await a
 * request from a coroutine, send it twice, or reset the scene while it waits. Files come from the
 * sandbox's temporary folder.
 */
#include "BundleFileWriter.h"
#include "StreamingAssetsSandbox.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/WebRequest.h"
#include "engine/scene/Task.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class WebRequestTest : public StreamingAssetsSandbox {
protected:
    static std::string Text(const WebRequest& r) { return std::string(r.data().begin(), r.data().end()); }
};

TEST_F(WebRequestTest, FileIsReadInALaterFrameByShortAndLongLocation) {
    WriteText(Update() / "main.json", "{\"a\": 1}");
    for (const std::string& location :
         {std::string("HotUpDate/main.json"), StreamingAssets::Path() + "/HotUpDate/main.json"}) {
        WebRequest request = WebRequest::Get(location).SendWebRequest();
        // Sending reads nothing yet, even though the file is there; callers can count on the
        // request being unfinished until a frame has passed.
        EXPECT_FALSE(request.isDone());
        EXPECT_EQ(request.result(), WebRequestResult::InProgress);
        Frame();
        ASSERT_TRUE(request.isDone()) << location;
        EXPECT_EQ(request.result(), WebRequestResult::Success);
        EXPECT_EQ(request.responseCode(), 200);
        EXPECT_TRUE(request.error().empty());
        EXPECT_EQ(Text(request), "{\"a\": 1}");
        EXPECT_EQ(request.url(), location);
    }
}

TEST_F(WebRequestTest, MissingAndRefusedLocationsFailWithTheirCodesAndReadNothing) {
    WriteText(root / "outside.json", "secret");
    WriteText(root / "Assets/secret.json", "secret");
    std::filesystem::create_symlink(root / "outside.json", Update() / "link.json");
    struct Case {
        std::string location;
        long code;
    };
    // The codes follow the lookup: what is not found, a folder included, gives 404, and what is
    // refused gives 403. The empty location counts as refused, not as missing.
    const std::vector<Case> cases = {
        {"HotUpDate/none.json", 404},
        {"HotUpDate", 404},
        {(root / "outside.json").string(), 403},
        {"../Assets/secret.json", 403},
        {StreamingAssets::Path() + "/../outside.json", 403},
        {"HotUpDate/link.json", 403},
        {"", 403},
    };
    std::vector<WebRequest> requests;
    // The vector may move its elements as it grows, after they were sent, and each must still
    // receive its result. A single frame then finishes the whole queue.
    for (const Case& c : cases) requests.push_back(WebRequest::Get(c.location).SendWebRequest());
    Frame();
    for (size_t i = 0; i < cases.size(); ++i) {
        const WebRequest& r = requests[i];
        SCOPED_TRACE(cases[i].location);
        ASSERT_TRUE(r.isDone());
        EXPECT_EQ(r.result(), WebRequestResult::ProtocolError);
        EXPECT_EQ(r.responseCode(), cases[i].code);
        EXPECT_NE(r.error().find(std::to_string(cases[i].code)), std::string::npos) << r.error();
        EXPECT_TRUE(r.data().empty());
    }
}

TEST_F(WebRequestTest, BundleRequestGivesTheBundleOrADataError) {
    BundleFileWriter writer;
    writer.Add("Hello.txt", "text", "hello");
    writer.WriteTo(Update() / "ui");
    WriteText(Update() / "junk", "not a bundle at all");
    WebRequest good = WebRequest::GetAssetBundle("HotUpDate/ui").SendWebRequest();
    WebRequest junk = WebRequest::GetAssetBundle("HotUpDate/junk").SendWebRequest();
    WebRequest plain = WebRequest::Get("HotUpDate/ui").SendWebRequest();
    Frame();
    ASSERT_EQ(good.result(), WebRequestResult::Success);
    ASSERT_NE(good.assetBundle(), nullptr);
    EXPECT_EQ(good.assetBundle()->LoadAsset<TextAsset>("Hello.txt")->text(), "hello");

    // The file was found and read, so this is a data error and not a ProtocolError; no bundle is
    // left behind.
    EXPECT_EQ(junk.result(), WebRequestResult::DataProcessingError);
    EXPECT_EQ(junk.assetBundle(), nullptr);
    EXPECT_NE(junk.error().find("junk: not a bundle"), std::string::npos) << junk.error();

    EXPECT_EQ(plain.result(), WebRequestResult::Success);
    EXPECT_EQ(plain.assetBundle(), nullptr); // a plain request reads bytes only
    EXPECT_EQ(plain.data(), writer.Raw());
    EXPECT_TRUE(good.data().empty()); // the bundle holds its bytes
    // HotUpDate/ui was asked for twice, but only the bundle request loads it, so the count is 1
    // and not 2.
    EXPECT_EQ(AssetBundle::LoadedCount(), 1u);
}

// The location is taken by value so that the coroutine keeps its own copy while suspended; a
// reference to the caller's temporary would dangle. The two pointers must outlive the task, which
// writes through them after it resumes.
Task AwaitText(std::string location, std::string* out, int* steps) {
    ++*steps;
    WebRequest request = co_await WebRequest::Get(location).SendWebRequest();
    ++*steps;
    *out = std::string(request.data().begin(), request.data().end());
}

TEST_F(WebRequestTest, AwaitingTaskContinuesWhenTheRequestIsDone) {
    WriteText(Update() / "a.txt", "alpha");
    std::string text;
    int steps = 0;
    Task task = AwaitText("HotUpDate/a.txt", &text, &steps);
    // The task runs at once up to the co_await, so steps is 1 before any frame. The frame that
    // finishes the request also resumes the task, which brings it to 2.
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(task.IsCompleted());
    Frame();
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(text, "alpha");
}

TEST_F(WebRequestTest, RequestIsCarriedOutOnceAndMustBeSentBeforeItIsAwaited) {
    WriteText(Update() / "a.txt", "alpha");
    WebRequest unsent = WebRequest::Get("HotUpDate/a.txt");
    // Awaiting an unsent request throws at once; as no frame would ever finish it, the awaiting
    // task could not go on.
    EXPECT_THROW((void)unsent.await_ready(), std::logic_error);
    Frame();
    EXPECT_FALSE(unsent.isDone());

    WebRequest request = WebRequest::Get("HotUpDate/a.txt");
    request.SendWebRequest();
    // The second send adds nothing to the queue: one request stays pending, not two.
    request.SendWebRequest();
    EXPECT_EQ(WebRequest::PendingCount(), 1u);
    Frame();
    EXPECT_EQ(WebRequest::PendingCount(), 0u);
    EXPECT_TRUE(request.isDone());
}

TEST_F(WebRequestTest, SceneResetForgetsRequestsNotYetDone) {
    WriteText(Update() / "a.txt", "alpha");
    WebRequest request = WebRequest::Get("HotUpDate/a.txt").SendWebRequest();
    // The sandbox resets the scene before and after each test, so a request left pending by one
    // test is not carried out in the next.
    Scene::Get().Reset();
    EXPECT_EQ(WebRequest::PendingCount(), 0u);
    Frame();
    EXPECT_FALSE(request.isDone());
}

} // namespace
