#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/ads/RewardMiss.h"
#include "core/base/Singleton.h"
#include "engine/platform/AdPrivacyConfiguration.h"
#include "engine/platform/AdSdkConfiguration.h"
#include "engine/platform/AdSlot.h"
#include "engine/platform/RewardedVideoAd.h"

// The ad network's ids are settings of the build: give -DQM_ADS_APP_ID="..." and
// -DQM_ADS_REWARD_SLOT_ID="..." to build against a real account; the defaults are the
// stand-in network's, which takes any id.
#ifndef QM_ADS_APP_ID
#define QM_ADS_APP_ID "5000001"
#endif
#ifndef QM_ADS_REWARD_SLOT_ID
#define QM_ADS_REWARD_SLOT_ID "900000001"
#endif

// The game's only way to rewarded videos. The boot starts the ad network; once it has started,
// one video is loaded and held. ShowRewardAd shows the held video and runs the caller's
// callback when the network reports a valid reward; after the video is closed it is disposed of
// and the next one is loaded, so at most one video is held. A request while no video is held
// only starts a load: the callback is dropped, and the player asks again later. The caller
// hears of every request that pays nothing, so that it can tell the player.
// Everything runs on the main thread (the network delivers its callbacks there).
class ADSManager : public Singleton<ADSManager> {
public:
    static constexpr const char* kAppId = QM_ADS_APP_ID;
    static constexpr const char* kAppName = "Quellmark_android";
    static constexpr const char* kRewardSlotId = QM_ADS_REWARD_SLOT_ID;
    static constexpr const char* kRewardName = "游戏道具";
    static constexpr int kRewardAmount = 1;
    // Begins the start-result and reward log lines.
    static constexpr const char* kLogTag = "ADSManager ";

    // The held video: absent until a load succeeds and again after a video has been closed.
    std::shared_ptr<engine::RewardedVideoAd> rewardAd;
    // The callback of the latest request that found a video; kept after it has run.
    std::function<void()> action;
    // What that request does if its video closes without a valid reward; cleared once the
    // reward has come or the miss has been told.
    std::function<void(RewardMiss)> unpaid;

    // Boot step: starts the ad network and returns at once.
    void InitSystem();
    void InitAdSdk();
    engine::AdSdkConfiguration BuildSdkConfiguration() const;
    engine::AdPrivacyConfiguration GetPrivacyConfiguration() const;
    // The network's start result; a success loads the first video.
    void SdkInitCallback(bool success, const std::string& message);
    void LoadRewardAd();
    engine::AdSlot BuildRewardAdlost() const;
    // Shows the held video; `action` runs on its valid reward. `onMiss` hears that nothing will
    // come: at once with NoVideo when no video is held (a load starts and `action` is dropped),
    // or with Unpaid when the shown video closes without a valid reward.
    void ShowRewardAd(std::function<void()> action, std::function<void(RewardMiss)> onMiss = {});
    // The shown video has closed: the spent video makes way for the next, and a request it did
    // not pay hears so.
    void OnVideoClosed();
};
