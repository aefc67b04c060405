/*
 * Checks how permission requests are asked, answered and reported, whether the answer comes from a
 * click on the dialog, a direct Answer call, a script or an automatic setting. Handlers write each
 * outcome into the fixture's `heard`, so one vector shows both results and order. An answered
 * question reports within the answering call, while an outcome that needs no question waits for
 * the next frame. Permission states and the scene are process-wide, so both are reset before and
 * after each test.
 */
#include "engine/platform/PermissionDialog.h"
#include "engine/platform/RuntimePermissions.h"
#include "engine/platform/ScriptRunner.h"
#include "engine/scene/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

const std::string kRead = "android.permission.READ_EXTERNAL_STORAGE";
const std::string kWrite = "android.permission.WRITE_EXTERNAL_STORAGE";

class RuntimePermissionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1080, 1920);
        Scene::Get().Reset();
        RuntimePermissions::Reset();
        Debug::SetCapture(true);
        Debug::SetEcho(false);
        Debug::ClearLines();
    }
    void TearDown() override {
        Scene::Get().Reset();
        RuntimePermissions::Reset();
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Scene::Get().Step(1.0 / 60.0);
    }
    // Takes the mean of the opposite corners 0 and 2. An object that does not exist throws, so the
    // test fails with the path in its message.
    static Vector2 CentreOf(const std::string& path) {
        GameObject* g = GameObject::Find(path);
        if (!g) throw std::runtime_error("no object " + path);
        Vector3 c[4];
        static_cast<RectTransform*>(g->transform())->GetWorldCorners(c);
        return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    }
    // Takes a point and not a path, so tests can also click where there is no button. Press and
    // release fall in separate frames, and one more frame passes after the release.
    static void ClickAt(Vector2 at) {
        EventSystem::PointerDown(0, at);
        Frames(1);
        EventSystem::PointerUp(0, at);
        Frames(1);
    }

    // Callbacks that write "granted:P", "denied:P", "never:P" into `heard`.
    std::shared_ptr<PermissionCallbacks> Recorder() {
        auto cb = std::make_shared<PermissionCallbacks>();
        // The handlers hold a bare `this`, so they must not run once the fixture is gone; TearDown
        // drops requests that are still open.
        cb->PermissionGranted.AddListener([this](const std::string& p) { heard.push_back("granted:" + p); });
        cb->PermissionDenied.AddListener([this](const std::string& p) { heard.push_back("denied:" + p); });
        cb->PermissionDeniedAndDontAskAgain.AddListener(
            [this](const std::string& p) { heard.push_back("never:" + p); });
        return cb;
    }

    // Shared by all recorders of a test, so the outcomes of several requests form one sequence.
    std::vector<std::string> heard;
};

TEST_F(RuntimePermissionsTest, RequestShowsOneQuestionAndAllowAnswersEveryPermissionInOrder) {
    RuntimePermissions::Request({kRead, kWrite}, Recorder());
    EXPECT_TRUE(RuntimePermissions::IsQuestionOpen());
    EXPECT_EQ(RuntimePermissions::OpenQuestion(), (std::vector<std::string>{kRead, kWrite}));
    GameObject* question = GameObject::Find("PermissionDialog/Box/Question");
    ASSERT_NE(question, nullptr);
    // Both storage permissions are covered by this one question, so a single click settles the two
    // of them.
    EXPECT_EQ(question->GetComponent<Text>()->text(), "是否允许访问设备上的存储空间？");
    EXPECT_EQ(GameObject::Find("PermissionDialog/Box/AllowButton/Text")->GetComponent<Text>()->text(), "允许");
    EXPECT_EQ(GameObject::Find("PermissionDialog/Box/DenyButton/Text")->GetComponent<Text>()->text(), "拒绝");

    Frames(5);
    EXPECT_TRUE(heard.empty()) << "the question waits for the player";
    ClickAt(CentreOf("PermissionDialog/Box/AllowButton"));
    // Outcomes follow the order of the request list, one call for each permission.
    EXPECT_EQ(heard, (std::vector<std::string>{"granted:" + kRead, "granted:" + kWrite}));
    EXPECT_TRUE(RuntimePermissions::Check(kRead));
    EXPECT_TRUE(RuntimePermissions::Check(kWrite));
    EXPECT_FALSE(RuntimePermissions::IsQuestionOpen());
    EXPECT_EQ(GameObject::Find("PermissionDialog"), nullptr);
}

TEST_F(RuntimePermissionsTest, HandlersSeeTheWholeOutcomeWhenTheyRun) {
    auto cb = std::make_shared<PermissionCallbacks>();
    cb->PermissionGranted.AddListener([this](const std::string&) {
        // The first call already sees both permissions granted, so every state is stored before
        // any handler runs. Storing and reporting them one at a time would record "one" first.
        heard.push_back(RuntimePermissions::Check(kRead) && RuntimePermissions::Check(kWrite) ? "both" : "one");
    });
    RuntimePermissions::Request({kRead, kWrite}, cb);
    EXPECT_TRUE(RuntimePermissions::Answer(PermissionAnswer::Grant));
    EXPECT_EQ(heard, (std::vector<std::string>{"both", "both"}));
}

TEST_F(RuntimePermissionsTest, RefuseDeniesAndTheNextRequestAsksAgain) {
    RuntimePermissions::Request({kRead, kWrite}, Recorder());
    ClickAt(CentreOf("PermissionDialog/Box/DenyButton"));
    EXPECT_EQ(heard, (std::vector<std::string>{"denied:" + kRead, "denied:" + kWrite}));
    // A plain refusal is not final: a state of Denied lets the next request open a question again,
    // unlike DeniedForGood.
    EXPECT_EQ(RuntimePermissions::GetState(kRead), RuntimePermissions::State::Denied);
    RuntimePermissions::Request({kRead}, Recorder());
    EXPECT_TRUE(RuntimePermissions::IsQuestionOpen());
}

TEST_F(RuntimePermissionsTest, DimmedPanelSwallowsThePointerOutsideTheBox) {
    RuntimePermissions::Request({kRead}, Recorder());
    // Neither this point nor the one near the corner lies on the box. The clicks must neither
    // answer nor dismiss the question.
    ClickAt({540.0f, 1800.0f});
    ClickAt({20.0f, 20.0f});
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(RuntimePermissions::IsQuestionOpen());
    EXPECT_EQ(EventSystem::Get().Raycast({540.0f, 1800.0f}), GameObject::Find("PermissionDialog/Dim"));
}

TEST_F(RuntimePermissionsTest, ScriptAnswersTheQuestionAndNeverMeansNoQuestionLater) {
    RuntimePermissions::Request({kRead, kWrite}, Recorder());
    // After two frames the first permission line answers the question. The second finds none open,
    // which counts as a script failure and leaves what was heard unchanged.
    ScriptRunner script("frames 2\npermission never\npermission grant\n", "answers.txt");
    script.Start();
    Frames(6);
    EXPECT_EQ(heard, (std::vector<std::string>{"never:" + kRead, "never:" + kWrite}));
    EXPECT_EQ(script.failures(), 1) << "the second answer finds no question open";

    // Emptied so that the checks below see only the second request.
    heard.clear();
    RuntimePermissions::Request({kWrite}, Recorder());
    EXPECT_FALSE(RuntimePermissions::IsQuestionOpen()) << "a permission denied for good is not asked again";
    EXPECT_TRUE(heard.empty()) << "the refusal comes in the next frame, not inside the request";
    Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"never:" + kWrite}));
}

TEST_F(RuntimePermissionsTest, OnlyPermissionsNotYetSettledAreAsked) {
    RuntimePermissions::SetState(kRead, RuntimePermissions::State::Granted);
    RuntimePermissions::Request({kRead, kWrite}, Recorder());
    EXPECT_EQ(RuntimePermissions::OpenQuestion(), std::vector<std::string>{kWrite});
    RuntimePermissions::Answer(PermissionAnswer::Deny);
    // The permission already granted is left out of the question but still reported, in its place
    // in the request, once the other one is answered.
    EXPECT_EQ(heard, (std::vector<std::string>{"granted:" + kRead, "denied:" + kWrite}));
}

TEST_F(RuntimePermissionsTest, AutomaticAnswerComesInTheNextFrameWithoutADialog) {
    RuntimePermissions::SetAutoAnswer(PermissionAnswer::Grant);
    RuntimePermissions::Request({kRead, kWrite}, Recorder());
    EXPECT_FALSE(RuntimePermissions::IsQuestionOpen());
    EXPECT_EQ(GameObject::Find("PermissionDialog"), nullptr);
    EXPECT_TRUE(heard.empty());
    // With an automatic answer pending no question is open, so Answer returns false and the
    // pending grant stands, as the next frame shows.
    EXPECT_FALSE(RuntimePermissions::Answer(PermissionAnswer::Deny)) << "nothing to answer by hand";
    Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"granted:" + kRead, "granted:" + kWrite}));
}

TEST_F(RuntimePermissionsTest, LaterRequestsWaitTheirTurnAndAFailingHandlerStopsNoOther) {
    auto failing = std::make_shared<PermissionCallbacks>();
    failing->PermissionDenied.AddListener([](const std::string&) { throw std::runtime_error("handler broke"); });
    RuntimePermissions::Request({kRead, kWrite}, failing);
    RuntimePermissions::Request({kWrite}, Recorder());
    // The second request must not merge into or replace the open question; it waits in line.
    EXPECT_EQ(RuntimePermissions::OpenQuestion(), (std::vector<std::string>{kRead, kWrite}));
    RuntimePermissions::Answer(PermissionAnswer::Deny);
    // The handler throws once for each of the two permissions, so two errors prove that the first
    // throw did not stop the second call. The assert also guards the index into the lines below.
    ASSERT_EQ(Debug::ErrorCount(), 2) << "each failing call is logged";
    EXPECT_EQ(Debug::Lines()[0], "ERROR Unhandled exception: handler broke");
    // The waiting request opens its question within the same Answer call, as no frame is stepped.
    // It asks for the write permission although that was just denied, since such a refusal may be
    // asked again.
    EXPECT_EQ(RuntimePermissions::OpenQuestion(), std::vector<std::string>{kWrite}) << "then the next request asks";
    RuntimePermissions::Answer(PermissionAnswer::Grant);
    EXPECT_EQ(heard, std::vector<std::string>{"granted:" + kWrite});
}

TEST_F(RuntimePermissionsTest, SceneResetForgetsStatesAndOpenQuestions) {
    RuntimePermissions::SetState(kRead, RuntimePermissions::State::DeniedForGood);
    RuntimePermissions::Request({kWrite}, Recorder());
    Scene::Get().Reset();
    EXPECT_FALSE(RuntimePermissions::IsQuestionOpen());
    EXPECT_EQ(RuntimePermissions::GetState(kRead), RuntimePermissions::State::NotAsked);
    RuntimePermissions::Request({kRead}, Recorder());
    // Had the earlier DeniedForGood survived the reset, this request would open no question.
    EXPECT_TRUE(RuntimePermissions::IsQuestionOpen());
}

} // namespace
