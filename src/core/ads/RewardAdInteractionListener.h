#pragma once

#include <string>

#include "engine/platform/IRewardAdInteractionListener.h"

// Hears the events of one showing for ADSManager: a valid reward runs the request's callback,
// closing disposes of the spent video and loads the next. Holds no state; a new one serves each
// showing.
class RewardAdInteractionListener : public engine::IRewardAdInteractionListener {
public:
    void OnAdShow() override;
    void OnAdVideoBarClick() override;
    void OnAdClose() override;
    void OnVideoSkip() override;
    void OnVideoComplete() override;
    void OnVideoError() override;
    void OnRewardArrived(bool isRewardValid, int rewardType, const std::string& extraInfo) override;
};
