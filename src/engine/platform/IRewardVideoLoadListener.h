#pragma once

#include <memory>
#include <string>

namespace engine {

class RewardedVideoAd;

// The outcome of one rewarded-video load (RewardedAdNetwork::LoadRewardVideoAd): either
// OnError, or OnRewardVideoAdLoad followed by one of the two OnRewardVideoCached.
class IRewardVideoLoadListener {
public:
    virtual ~IRewardVideoLoadListener() = default;
    virtual void OnError(int code, const std::string& message) = 0;
    virtual void OnRewardVideoAdLoad(std::shared_ptr<RewardedVideoAd> ad) = 0;
    // For express (template-drawn) videos; the stand-in network never makes them.
    virtual void OnExpressRewardVideoAdLoad(std::shared_ptr<RewardedVideoAd> ad) = 0;
    virtual void OnRewardVideoCached() = 0;
    virtual void OnRewardVideoCached(std::shared_ptr<RewardedVideoAd> ad) = 0;
};

} // namespace engine
