/*
 * Runs rewarded videos as a cycle driven by network callbacks: InitAdSdk starts the network,
 * SdkInitCallback starts a load, ShowRewardAd plays the held video, and OnVideoClosed frees it and
 * loads again. The result of a load arrives through its listener, not as a return value.
 */
#include "core/ads/ADSManager.h"

#include "core/ads/RewardAdInteractionListener.h"
#include "core/ads/RewardVideoAdListener.h"
#include "engine/platform/RewardedAdNetwork.h"
#include "engine/scene/Debug.h"

using namespace engine;

void ADSManager::InitSystem() { InitAdSdk(); }

void ADSManager::InitAdSdk() {
    RewardedAdNetwork::Init(BuildSdkConfiguration());
    RewardedAdNetwork::Start(
        [](bool success, const std::string& message) { ADSManager::Instance()->SdkInitCallback(success, message); });
    Debug::Log("广告初始化");
}

AdSdkConfiguration ADSManager::BuildSdkConfiguration() const {
    AdSdkConfiguration c;
    c.appId = kAppId;
    c.appName = kAppName;
    c.useMediation = false;
    c.debug = false;
    c.themeStatus = 0;
    c.supportMultiProcess = false;
    c.privacy = GetPrivacyConfiguration();
    return c;
}

AdPrivacyConfiguration ADSManager::GetPrivacyConfiguration() const {
    AdPrivacyConfiguration p;
    p.canUsePhoneState = false;
    p.canUseWriteExternal = true;
    p.canUseWifiState = true;
    p.canUseLocation = true;
    p.canUseAndroidId = true;
    p.limitPersonalAds = true;
    p.programmaticRecommend = true;
    return p;
}

// After a failed start no load begins here; a later ShowRewardAd finds no video and tries one.
void ADSManager::SdkInitCallback(bool success, const std::string& message) {
    Debug::Log(std::string(kLogTag) + "sdk初始化结束：success: " + (success ? "True" : "False") +
               ", message: " + message);
    if (success) LoadRewardAd();
}

void ADSManager::LoadRewardAd() {
    RewardedAdNetwork::LoadRewardVideoAd(BuildRewardAdlost(), std::make_shared<RewardVideoAdListener>(), true);
}

AdSlot ADSManager::BuildRewardAdlost() const {
    AdSlot slot;
    slot.codeId = kRewardSlotId;
    slot.orientation = AdSlot::Orientation::Vertical;
    slot.muted = false;
    slot.rewardName = kRewardName;
    slot.rewardAmount = kRewardAmount;
    return slot;
}

void ADSManager::ShowRewardAd(std::function<void()> callback, std::function<void(RewardMiss)> onMiss) {
    if (!rewardAd) {
        LoadRewardAd();
        if (onMiss) onMiss(RewardMiss::NoVideo);
        return;
    }
    // Attached before the video is shown, so that none of its events can go unheard.
    rewardAd->SetRewardAdInteractionListener(std::make_shared<RewardAdInteractionListener>(), true);
    rewardAd->ShowRewardVideoAd();
    action = std::move(callback);
    unpaid = std::move(onMiss);
}

void ADSManager::OnVideoClosed() {
    if (rewardAd) {
        rewardAd->Dispose();
        // Cleared before the next load, so a request made meanwhile gets NoVideo instead of
        // reaching the disposed video.
        rewardAd = nullptr;
        LoadRewardAd();
    }
    // Taken first: the caller may ask for the next video from inside.
    if (std::function<void(RewardMiss)> miss = std::move(unpaid)) {
        // A moved-from std::function is in an unspecified state; emptying it keeps a second close
        // from telling the same miss again.
        unpaid = nullptr;
        miss(RewardMiss::Unpaid);
    }
}
