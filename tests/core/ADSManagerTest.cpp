/*
 * Plays the advertisement flow of ADSManager against a simulated network and overlay, with time
 * moving only as the tests step the scene. A typical test picks a network mode, initialises the
 * manager, steps enough frames for the answers to arrive, then requests a video and closes it.
 * Results are read from the reward counter, the list of misses, the network's load count and the
 * captured log. The manager, scene and network are shared by the whole process, so the fixture
 * resets them around each test.
 */
#include "core/ads/ADSManager.h"
#include "core/ads/RewardAdInteractionListener.h"
#include "core/ads/RewardVideoAdListener.h"
#include "engine/platform/RewardedAdNetwork.h"
#include "engine/platform/RewardedAdOverlay.h"
#include "engine/scene/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The length of one simulated frame in seconds, so 60 steps make one second.
constexpr double kFrame = 1.0 / 60.0;

class ADSManagerTest : public ::testing::Test {
protected:
    // Clears what an earlier test may have left and starts with an empty captured log, since some
    // tests compare the whole log and the total load count.
    void SetUp() override {
        Scene::Get().Reset();
        RewardedAdNetwork::Reset();
        ADSManager::ResetInstanceForTests();
        Debug::SetCapture(true);
        Debug::SetEcho(false);
        Debug::ClearLines();
    }
    void TearDown() override {
        ADSManager::ResetInstanceForTests();
        Scene::Get().Reset();
        RewardedAdNetwork::Reset();
    }

    // Fetches the instance at each use, because ResetInstanceForTests can replace it in the middle
    // of a test.
    static ADSManager& Ads() { return *ADSManager::Instance(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Scene::Get().Step(kFrame);
    }
    // Adding 0.5 rounds to the nearest frame: 0.5 seconds gives 30.5, cut to 30 frames. Without
    // it, a quotient just under a whole number would lose a frame.
    static void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }
    // Enough frames for any start or load to answer.
    static void Settle() { Frames(RewardedAdNetwork::kStartFrames + RewardedAdNetwork::kLoadFrames + 2); }
    // What the player does with the advertisement: waits for the countdown, then closes it.
    static void WatchAndClose() {
        Seconds(RewardedVideoAd::kVideoSeconds);
        // Looked up only after the countdown has run. A failed ASSERT_NE leaves this helper but
        // not the test that called it; it keeps the null button from being used.
        GameObject* close = GameObject::Find("RewardedAdOverlay/Panel/CloseButton");
        ASSERT_NE(close, nullptr);
        close->GetComponent<Button>()->Press();
    }
    // Counts lines equal to the whole text, so a partial match does not count.
    static int Logged(const std::string& line) {
        int n = 0;
        for (const auto& l : Debug::Lines()) n += l == line ? 1 : 0;
        return n;
    }

    // What a caller hears of a request that paid nothing.
    std::function<void(RewardMiss)> Heard() {
        // The callback writes into the fixture, so it must not be run after the test has ended.
        return [this](RewardMiss miss) { misses.push_back(miss); };
    }

    // GoogleTest builds a new fixture for each test, so both start empty; a loop inside one test
    // has to clear what it reuses.
    int rewards = 0;
    std::vector<RewardMiss> misses;
};

TEST_F(ADSManagerTest, InitialisationGivesTheNetworkTheGamesSettingsAndLoadsAVideoOnceStarted) {
    RewardedAdNetwork::SetMode(AdsMode::Ok);
    Ads().InitSystem();
    // No frame has been stepped yet, so neither the start nor a load has answered.
    EXPECT_EQ(Debug::Lines(), std::vector<std::string>{"广告初始化"});
    const AdSdkConfiguration& c = RewardedAdNetwork::Configuration();
    EXPECT_EQ(c.appId, ADSManager::kAppId);
    EXPECT_EQ(c.appName, "Quellmark_android");
    EXPECT_FALSE(c.useMediation || c.debug || c.supportMultiProcess);
    EXPECT_EQ(c.themeStatus, 0);
    EXPECT_FALSE(c.privacy.canUsePhoneState);
    EXPECT_TRUE(c.privacy.canUseWriteExternal && c.privacy.canUseWifiState && c.privacy.canUseLocation &&
                c.privacy.canUseAndroidId && c.privacy.limitPersonalAds && c.privacy.programmaticRecommend);
    AdSlot slot = Ads().BuildRewardAdlost();
    EXPECT_EQ(slot.codeId, ADSManager::kRewardSlotId);
    EXPECT_EQ(slot.orientation, AdSlot::Orientation::Vertical);
    EXPECT_FALSE(slot.muted);
    EXPECT_EQ(slot.rewardName, "游戏道具");
    EXPECT_EQ(slot.rewardAmount, 1);

    EXPECT_FALSE(Ads().rewardAd);
    Settle();
    ASSERT_TRUE(Ads().rewardAd);
    // Comparing the whole log also fixes the order: the start ends first, then the video loads,
    // then it is cached.
    EXPECT_EQ(Debug::Lines(),
              (std::vector<std::string>{"广告初始化", "ADSManager sdk初始化结束：success: True, message: ok",
                                        "加载成功", "视频缓存成功"}));
    // Nobody has asked for a video, so this single load comes from the successful start.
    EXPECT_EQ(RewardedAdNetwork::LoadCount(), 1);
}

TEST_F(ADSManagerTest, ValidRewardRunsTheCallbackThenTheSpentVideoIsReplaced) {
    Ads().InitSystem();
    Settle();
    // This extra reference keeps the spent video alive, so its disposal can be checked after the
    // manager has let go of it.
    auto first = Ads().rewardAd;
    Ads().ShowRewardAd([this] { ++rewards; }, Heard());
    EXPECT_EQ(Logged("广告展示了"), 1);
    EXPECT_EQ(rewards, 0) << "showing alone grants nothing";
    EXPECT_TRUE(misses.empty());
    WatchAndClose();
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(misses.empty()) << "a paid video is no miss";
    EXPECT_EQ(Logged("视频播放完成了"), 1);
    EXPECT_EQ(Logged("ADSManager 奖励到达 valid: True, rewardType: 0, extraInfo: "), 1);
    EXPECT_FALSE(Ads().rewardAd) << "the spent video is forgotten when it closes";
    EXPECT_TRUE(first->IsDisposed());

    // Before the next load ends, a request starts another load instead of showing anything,
    // and its caller hears so at once.
    Ads().ShowRewardAd([this] { rewards += 100; }, Heard());
    EXPECT_EQ(GameObject::Find("RewardedAdOverlay"), nullptr);
    // One load came from the start, one from closing the spent video and one from this request.
    EXPECT_EQ(RewardedAdNetwork::LoadCount(), 3);
    EXPECT_EQ(misses, std::vector<RewardMiss>{RewardMiss::NoVideo});
    Settle();
    ASSERT_TRUE(Ads().rewardAd);
    // Since first is still held, the new video cannot reuse its address, so differing pointers do
    // mean a different video.
    EXPECT_NE(Ads().rewardAd, first);
    EXPECT_EQ(rewards, 1) << "the dropped request is never granted";

    // The amounts 1, 100 and 10 show which callbacks ran: 1 + 10 = 11, while the dropped request
    // would have added 100.
    Ads().ShowRewardAd([this] { rewards += 10; }, Heard());
    WatchAndClose();
    EXPECT_EQ(rewards, 11) << "the latest request that found a video is the one rewarded";
    EXPECT_EQ(misses.size(), 1u);
}

TEST_F(ADSManagerTest, RequestBeforeTheFirstVideoStartsALoadAndIsNeverGranted) {
    Ads().InitSystem();
    // Made before any frame is stepped, so there is no video to show; the miss callback may be
    // left out.
    Ads().ShowRewardAd([this] { ++rewards; });
    Settle();
    ASSERT_TRUE(Ads().rewardAd);
    // One load from the request and one from the start that ends afterwards.
    EXPECT_EQ(RewardedAdNetwork::LoadCount(), 2);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(GameObject::Find("RewardedAdOverlay"), nullptr);
}

TEST_F(ADSManagerTest, FailedStartLoadsNothingUntilARequestAndThatLoadFails) {
    RewardedAdNetwork::SetMode(AdsMode::InitFail);
    Ads().InitSystem();
    Settle();
    EXPECT_EQ(
        Logged("ADSManager sdk初始化结束：success: False, message: the ad network could not start (--ads init-fail)"),
        1);
    // A failed start does not load by itself; the request below is what triggers the load.
    EXPECT_EQ(RewardedAdNetwork::LoadCount(), 0);
    Ads().ShowRewardAd([this] { ++rewards; }, Heard());
    EXPECT_EQ(misses, std::vector<RewardMiss>{RewardMiss::NoVideo});
    Settle();
    // The load is answered with an error because the network never started, not because it had no
    // video.
    EXPECT_EQ(Logged("加载失败 错误代码40000,错误信息为the ad network has not started"), 1);
    EXPECT_FALSE(Ads().rewardAd);
    EXPECT_EQ(rewards, 0);
}

TEST_F(ADSManagerTest, FailedLoadIsLoggedWithCodeAndMessageAndNotRetried) {
    RewardedAdNetwork::SetMode(AdsMode::LoadFail);
    Ads().InitSystem();
    Settle();
    // Further frames in which a retry would show up as a second load.
    Frames(30);
    EXPECT_EQ(Logged("加载失败 错误代码20001,错误信息为no ad to show (--ads load-fail)"), 1);
    EXPECT_EQ(RewardedAdNetwork::LoadCount(), 1);
    EXPECT_FALSE(Ads().rewardAd);
}

TEST_F(ADSManagerTest, InvalidRewardAndSkippedVideoGrantNothingButLoadTheNextVideo) {
    struct Case {
        AdsMode mode;
        std::string line;
    } cases[] = {
        {AdsMode::InvalidReward, "ADSManager 奖励到达 valid: False, rewardType: 0, extraInfo: "},
        {AdsMode::Skip, "广告跳过"},
    };
    for (const Case& c : cases) {
        // One fixture serves both cases, so the manager, scene, log and misses are reset by hand.
        // The reward counter is not, as it has to stay 0 throughout.
        Scene::Get().Reset();
        ADSManager::ResetInstanceForTests();
        Debug::ClearLines();
        misses.clear();
        RewardedAdNetwork::SetMode(c.mode);
        Ads().InitSystem();
        Settle();
        // The caller asks again from inside its miss, as a player would from the panel.
        Ads().ShowRewardAd([this] { ++rewards; },
                           [this](RewardMiss miss) {
                               misses.push_back(miss);
                               // By the time the miss is told, the closed video is already gone,
                               // so this nested request hears NoVideo at once and its 100 is never
                               // added.
                               Ads().ShowRewardAd([this] { rewards += 100; }, Heard());
                           });
        EXPECT_TRUE(misses.empty()) << "the miss is told when the video closes";
        WatchAndClose();
        EXPECT_EQ(Logged(c.line), 1);
        EXPECT_EQ(rewards, 0);
        EXPECT_EQ(misses, (std::vector<RewardMiss>{RewardMiss::Unpaid, RewardMiss::NoVideo}))
            << "the video closed unpaid; the next is still loading";
        EXPECT_FALSE(Ads().rewardAd);
        Settle();
        EXPECT_TRUE(Ads().rewardAd) << "closing loads the next video";
        // Counted again after the next video has arrived: its arrival neither repeats a miss nor
        // revives the nested request.
        EXPECT_EQ(misses.size(), 2u) << "each miss is told once";
    }
}

TEST_F(ADSManagerTest, ListenersLogTheEventsThatChangeNothing) {
    // The listeners are called directly, without InitSystem, so whatever changes is their own
    // doing.
    RewardAdInteractionListener show;
    show.OnAdVideoBarClick();
    show.OnVideoError();
    show.OnAdClose(); // with no video held: nothing to dispose, no load
    RewardVideoAdListener load;
    load.OnRewardVideoCached();
    load.OnExpressRewardVideoAdLoad(std::make_shared<RewardedVideoAd>(AdSlot{}, AdsMode::Ok));
    // Five calls leave three lines: closing without a video and the express load log nothing.
    EXPECT_EQ(Debug::Lines(), (std::vector<std::string>{"广告点击了", "视频播放出错", "视频缓存成功"}));
    EXPECT_FALSE(Ads().rewardAd);
    EXPECT_EQ(RewardedAdNetwork::LoadCount(), 0);

    auto cached = std::make_shared<RewardedVideoAd>(AdSlot{}, AdsMode::Ok);
    // Unlike the call without an argument, this overload hands the video to the manager, which
    // keeps that same object.
    load.OnRewardVideoCached(cached);
    EXPECT_EQ(Ads().rewardAd, cached);
}

} // namespace
