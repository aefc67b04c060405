#pragma once

#include <memory>
#include <string>

#include "engine/platform/IRewardVideoLoadListener.h"

// Hears the outcome of one rewarded-video load for ADSManager: a loaded or cached video becomes
// the service's video; a failure is only logged. Holds no state; a new one serves each load.
class RewardVideoAdListener : public engine::IRewardVideoLoadListener {
public:
    void OnError(int code, const std::string& message) override;
    void OnRewardVideoAdLoad(std::shared_ptr<engine::RewardedVideoAd> ad) override;
    void OnExpressRewardVideoAdLoad(std::shared_ptr<engine::RewardedVideoAd> ad) override;
    void OnRewardVideoCached() override;
    void OnRewardVideoCached(std::shared_ptr<engine::RewardedVideoAd> ad) override;
};
