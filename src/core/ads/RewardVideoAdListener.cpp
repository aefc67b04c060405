/*
 * Puts the video that a load delivers into ADSManager's rewardAd and logs the outcome.
 */
#include "core/ads/RewardVideoAdListener.h"

#include "core/ads/ADSManager.h"
#include "engine/scene/Debug.h"

using namespace engine;

void RewardVideoAdListener::OnError(int code, const std::string& message) {
    Debug::Log("加载失败 错误代码" + std::to_string(code) + ",错误信息为" + message);
}

void RewardVideoAdListener::OnRewardVideoAdLoad(std::shared_ptr<RewardedVideoAd> ad) {
    ADSManager::Instance()->rewardAd = std::move(ad);
    Debug::Log("加载成功");
}

// An express video is ignored: rewardAd keeps what it held.
void RewardVideoAdListener::OnExpressRewardVideoAdLoad(std::shared_ptr<RewardedVideoAd>) {}

void RewardVideoAdListener::OnRewardVideoCached() { Debug::Log("视频缓存成功"); }

void RewardVideoAdListener::OnRewardVideoCached(std::shared_ptr<RewardedVideoAd> ad) {
    Debug::Log("视频缓存成功");
    // Replaces whatever the load event stored before; the last assignment stays.
    ADSManager::Instance()->rewardAd = std::move(ad);
}
