/*
 * Plays whole start, load, show and close cycles of the rewarded-ad network and compares the
 * callbacks heard, as ordered strings, with the expected sequence. Time moves only when the
 * fixture steps the scene, so an answer due in a later frame can be pinned to that exact frame.
 * Network and scene are process-wide state, so both are reset before and after each test. Most
 * tests take an ad from StartAndLoad, open its overlay with Show, then act as the player with
 * Click and Seconds.
 */
#include "engine/platform/RewardedAdNetwork.h"
#include "engine/platform/RewardedAdOverlay.h"
#include "engine/platform/RewardedVideoAd.h"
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

constexpr double kFrame = 1.0 / 60.0;

// Turns each load callback into one string, so a single vector comparison checks which callbacks
// came, how often and in what order.
struct LoadRecorder : IRewardVideoLoadListener {
    std::vector<std::string> heard;
    std::shared_ptr<RewardedVideoAd> ad;
    void OnError(int code, const std::string& message) override {
        heard.push_back("error " + std::to_string(code) + " " + message);
    }
    void OnRewardVideoAdLoad(std::shared_ptr<RewardedVideoAd> a) override {
        heard.push_back("loaded");
        ad = a;
    }
    void OnExpressRewardVideoAdLoad(std::shared_ptr<RewardedVideoAd>) override { heard.push_back("express"); }
    void OnRewardVideoCached() override { heard.push_back("cached"); }
    // Reads "cached same" only when this is the object OnRewardVideoAdLoad handed over, which
    // proves both callbacks speak of one ad.
    void OnRewardVideoCached(std::shared_ptr<RewardedVideoAd> a) override {
        heard.push_back(a == ad ? "cached same" : "cached other");
    }
};

struct ShowRecorder : IRewardAdInteractionListener {
    std::vector<std::string> heard;
    // Runs inside OnAdClose, after "close" is recorded, so a test can let go of the ad while its
    // close callback is still on the stack.
    std::function<void()> onClose;
    void OnAdShow() override { heard.push_back("show"); }
    void OnAdVideoBarClick() override { heard.push_back("bar"); }
    void OnAdClose() override {
        heard.push_back("close");
        if (onClose) onClose();
    }
    void OnVideoSkip() override { heard.push_back("skip"); }
    void OnVideoComplete() override { heard.push_back("complete"); }
    void OnVideoError() override { heard.push_back("error"); }
    void OnRewardArrived(bool valid, int type, const std::string& extra) override {
        // `extra` follows the type with no space between, so "reward valid 0" means type 0 with
        // nothing after it.
        heard.push_back(std::string("reward ") + (valid ? "valid" : "invalid") + " " + std::to_string(type) + extra);
    }
};

class RewardedAdNetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Fixes the layout that the raycast test relies on: with 1080 by 1920 the middle of the
        // screen is (540, 960).
        Screen::SetSize(1080, 1920);
        Scene::Get().Reset();
        RewardedAdNetwork::Reset();
        Debug::SetCapture(true);
        Debug::SetEcho(false);
        // Tests compare absolute error counts, so lines logged by an earlier test must not remain.
        Debug::ClearLines();
    }
    void TearDown() override {
        Scene::Get().Reset();
        RewardedAdNetwork::Reset();
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Scene::Get().Step(kFrame);
    }
    // The cast truncates, so 0.5 is added to round to the nearest frame; a quotient a hair under
    // 150 still gives 150 frames for 2.5 seconds.
    static void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }
    // Presses and releases at the object's centre, the mean of the opposite corners 0 and 2. A
    // wrong path throws, which fails the test instead of dereferencing null. Every click also
    // steps two frames, which count towards a running countdown.
    static void Click(const std::string& path) {
        GameObject* g = GameObject::Find(path);
        if (!g) throw std::runtime_error("no object " + path);
        Vector3 c[4];
        static_cast<RectTransform*>(g->transform())->GetWorldCorners(c);
        Vector2 at{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
        EventSystem::PointerDown(0, at);
        Frames(1);
        EventSystem::PointerUp(0, at);
        Frames(1);
    }

    // Starts the network in `mode` and loads one video; returns the load's listener.
    static std::shared_ptr<LoadRecorder> StartAndLoad(AdsMode mode) {
        RewardedAdNetwork::SetMode(mode);
        RewardedAdNetwork::Init(AdSdkConfiguration{});
        RewardedAdNetwork::Start(nullptr);
        Frames(RewardedAdNetwork::kStartFrames);
        auto load = std::make_shared<LoadRecorder>();
        RewardedAdNetwork::LoadRewardVideoAd(AdSlot{}, load, true);
        // The cached callback comes one frame after the loaded one, so the extra frame lets both
        // arrive before the listener is returned. In a failing mode the listener comes back with a
        // null `ad`.
        Frames(RewardedAdNetwork::kLoadFrames + 1);
        return load;
    }
    static std::shared_ptr<ShowRecorder> Show(RewardedVideoAd& ad) {
        auto show = std::make_shared<ShowRecorder>();
        // The listener must be in place before the show, because "show" is reported inside
        // ShowRewardVideoAd, with no frame in between.
        ad.SetRewardAdInteractionListener(show, true);
        ad.ShowRewardVideoAd();
        return show;
    }
};

TEST_F(RewardedAdNetworkTest, StartAndLoadAnswerInLaterFramesLoadedThenCached) {
    AdSdkConfiguration config;
    config.appName = "Quellmark_android";
    RewardedAdNetwork::Init(config);
    EXPECT_EQ(RewardedAdNetwork::Configuration().appName, "Quellmark_android");
    std::vector<std::string> started;
    RewardedAdNetwork::Start(
        [&](bool ok, const std::string& message) { started.push_back((ok ? "ok " : "failed ") + message); });
    EXPECT_TRUE(started.empty());
    Frames(1);
    EXPECT_EQ(started, std::vector<std::string>{"ok ok"});
    EXPECT_TRUE(RewardedAdNetwork::IsStarted());

    auto load = std::make_shared<LoadRecorder>();
    RewardedAdNetwork::LoadRewardVideoAd(AdSlot{}, load, true);
    // Frame one is still silent, frame two brings "loaded" and frame three "cached", so a callback
    // that came early or merged with the other would fail here.
    Frames(1);
    EXPECT_TRUE(load->heard.empty());
    Frames(1);
    EXPECT_EQ(load->heard, std::vector<std::string>{"loaded"});
    Frames(1);
    EXPECT_EQ(load->heard, (std::vector<std::string>{"loaded", "cached same"}));
    EXPECT_EQ(RewardedAdNetwork::LoadCount(), 1);
}

TEST_F(RewardedAdNetworkTest, FailingModesFailTheirStep) {
    struct Case {
        AdsMode mode;
        std::vector<std::string> load;
    } cases[] = {
        {AdsMode::InitFail, {"error 40000 the ad network has not started"}},
        {AdsMode::LoadFail, {"error 20001 no ad to show (--ads load-fail)"}},
    };
    for (const Case& c : cases) {
        // Forgets the start made by the previous case; otherwise a network already started could
        // hide a failing start.
        Scene::Get().Reset();
        EXPECT_EQ(StartAndLoad(c.mode)->heard, c.load);
    }
    std::string message;
    // Begins as true so that a callback that never runs fails the check below as well.
    bool ok = true;
    RewardedAdNetwork::SetMode(AdsMode::InitFail);
    RewardedAdNetwork::Start([&](bool success, const std::string& m) {
        ok = success;
        message = m;
    });
    Frames(1);
    EXPECT_FALSE(ok);
    EXPECT_EQ(message, "the ad network could not start (--ads init-fail)");
}

TEST_F(RewardedAdNetworkTest, VideoCountsDownThreeSecondsBeforeItCanBeClosedForAValidReward) {
    auto ad = StartAndLoad(AdsMode::Ok)->ad;
    ASSERT_TRUE(ad);
    auto show = Show(*ad);
    EXPECT_EQ(show->heard, std::vector<std::string>{"show"});
    EXPECT_EQ(GameObject::Find("RewardedAdOverlay/Panel/Title")->GetComponent<Text>()->text(), "赞助影像");
    EXPECT_EQ(GameObject::Find("RewardedAdOverlay/Panel/CloseButton/Text")->GetComponent<Text>()->text(), "关闭");
    EXPECT_EQ(GameObject::Find("RewardedAdOverlay/Panel/Countdown")->GetComponent<Text>()->text(), "3 秒后可关闭");

    Click("RewardedAdOverlay/Panel/CloseButton");
    EXPECT_EQ(show->heard, std::vector<std::string>{"show"}) << "the close button waits for the countdown";
    // The early click used 2 frames and this adds 150, so 152 frames or about 2.53 seconds have
    // passed. The 0.47 seconds left are shown rounded up, as 1.
    Seconds(2.5);
    EXPECT_EQ(GameObject::Find("RewardedAdOverlay/Panel/Countdown")->GetComponent<Text>()->text(), "1 秒后可关闭");
    EXPECT_EQ(show->heard, std::vector<std::string>{"show"});
    // Thirty more frames make 182, past the 180 of three seconds, so "complete" arrives without a
    // click.
    Seconds(0.5);
    EXPECT_EQ(show->heard, (std::vector<std::string>{"show", "complete"}));
    Click("RewardedAdOverlay/Panel/BarButton");
    Click("RewardedAdOverlay/Panel/CloseButton");
    // The reward comes with the closing click, just before "close", and not when the video
    // completes.
    EXPECT_EQ(show->heard, (std::vector<std::string>{"show", "complete", "bar", "reward valid 0", "close"}));
    EXPECT_EQ(GameObject::Find("RewardedAdOverlay"), nullptr);
    EXPECT_FALSE(ad->IsShowing());
}

TEST_F(RewardedAdNetworkTest, InvalidRewardAndSkipModesGiveNoValidReward) {
    struct Case {
        AdsMode mode;
        // Seconds to let pass before the closing click. Skip mode needs none: its button works at
        // once, and closing then reports a skip with no reward call at all, while InvalidReward
        // runs the full countdown and reports a reward marked invalid.
        double wait;
        std::vector<std::string> heard;
    } cases[] = {
        {AdsMode::InvalidReward, 3.0, {"show", "complete", "reward invalid 0", "close"}},
        {AdsMode::Skip, 0.0, {"show", "skip", "close"}},
    };
    for (const Case& c : cases) {
        Scene::Get().Reset();
        auto ad = StartAndLoad(c.mode)->ad;
        ASSERT_TRUE(ad);
        auto show = Show(*ad);
        Seconds(c.wait);
        Click("RewardedAdOverlay/Panel/CloseButton");
        EXPECT_EQ(show->heard, c.heard);
    }
}

TEST_F(RewardedAdNetworkTest, OverlayCoversTheGameAndSwallowsThePointer) {
    auto ad = StartAndLoad(AdsMode::Ok)->ad;
    Show(*ad);
    EXPECT_EQ(EventSystem::Get().Raycast({540.0f, 960.0f})->name(), "Picture");
    // A point near the corner, away from the picture, still hits the overlay's panel, so no
    // pointer event reaches the game beneath.
    EXPECT_EQ(EventSystem::Get().Raycast({5.0f, 5.0f}), GameObject::Find("RewardedAdOverlay/Panel"));
}

TEST_F(RewardedAdNetworkTest, AVideoShowsOnceAndItsOwnerMayReleaseItWhenItCloses) {
    auto load = StartAndLoad(AdsMode::Skip);
    // Watches the ad without owning it, so it expires only if neither the overlay nor the network
    // keeps a reference after the close.
    std::weak_ptr<RewardedVideoAd> weak = load->ad;
    auto show = Show(*load->ad);
    show->onClose = [&] {
        load->ad->Dispose();
        load->ad.reset();
    };
    Click("RewardedAdOverlay/Panel/CloseButton");
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(show->heard, (std::vector<std::string>{"show", "skip", "close"}));

    auto again = StartAndLoad(AdsMode::Ok)->ad;
    Show(*again);
    // A second show of the same ad logs an error, and so does a show after Dispose, which brings
    // the count to 2.
    again->ShowRewardVideoAd();
    EXPECT_EQ(Debug::ErrorCount(), 1);
    again->Dispose();
    EXPECT_EQ(GameObject::Find("RewardedAdOverlay"), nullptr) << "disposing takes the overlay down";
    again->ShowRewardVideoAd();
    EXPECT_EQ(Debug::ErrorCount(), 2);
}

TEST_F(RewardedAdNetworkTest, SceneResetForgetsTheStartAndPendingCallbacks) {
    RewardedAdNetwork::Init(AdSdkConfiguration{});
    bool called = false;
    RewardedAdNetwork::Start([&](bool, const std::string&) { called = true; });
    // The start's answer is still queued here. It must be dropped, not delayed, so three frames
    // are stepped to give it time to show up.
    Scene::Get().Reset();
    Frames(3);
    EXPECT_FALSE(called);
    EXPECT_FALSE(RewardedAdNetwork::IsStarted());
    EXPECT_EQ(RewardedAdNetwork::PendingCount(), 0u);
}

} // namespace
