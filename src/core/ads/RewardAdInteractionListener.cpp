/*
 * Receives the events of a rewarded-video showing. Most are only logged; a valid reward runs the
 * callback held by ADSManager, and a close is handed on to ADSManager.
 */
#include "core/ads/RewardAdInteractionListener.h"

#include "core/ads/ADSManager.h"
#include "engine/scene/Debug.h"

using namespace engine;

void RewardAdInteractionListener::OnAdShow() { Debug::Log("广告展示了"); }

void RewardAdInteractionListener::OnAdVideoBarClick() { Debug::Log("广告点击了"); }

void RewardAdInteractionListener::OnAdClose() { ADSManager::Instance()->OnVideoClosed(); }

void RewardAdInteractionListener::OnVideoSkip() { Debug::Log("广告跳过"); }

void RewardAdInteractionListener::OnVideoComplete() { Debug::Log("视频播放完成了"); }

void RewardAdInteractionListener::OnVideoError() { Debug::Log("视频播放出错"); }

void RewardAdInteractionListener::OnRewardArrived(bool isRewardValid, int rewardType, const std::string& extraInfo) {
    Debug::Log(std::string(ADSManager::kLogTag) + "奖励到达 valid: " + (isRewardValid ? "True" : "False") +
               ", rewardType: " + std::to_string(rewardType) + ", extraInfo: " + extraInfo);
    ADSManager* ads = ADSManager::Instance();
    if (!isRewardValid || !ads->action) return;
    // Emptied before the action runs, so code reached from the action already finds unpaid
    // cleared. An invalid reward returns above and leaves it set.
    ads->unpaid = nullptr;
    ads->action();
}
