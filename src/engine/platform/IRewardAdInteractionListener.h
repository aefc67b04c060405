#pragma once

#include <string>

namespace engine {

// The events of one showing of a rewarded video. A showing reports OnAdShow, possibly bar
// clicks, OnVideoComplete when it played to its end or OnVideoSkip when the player left early,
// at most one OnRewardArrived, and OnAdClose when the player closed it.
class IRewardAdInteractionListener {
public:
    virtual ~IRewardAdInteractionListener() = default;
    virtual void OnAdShow() = 0;
    virtual void OnAdVideoBarClick() = 0;
    virtual void OnAdClose() = 0;
    virtual void OnVideoSkip() = 0;
    virtual void OnVideoComplete() = 0;
    virtual void OnVideoError() = 0;
    // `extraInfo` is empty when the network sends none.
    virtual void OnRewardArrived(bool isRewardValid, int rewardType, const std::string& extraInfo) = 0;
};

} // namespace engine
