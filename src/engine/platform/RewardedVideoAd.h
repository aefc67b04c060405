#pragma once

#include "engine/platform/AdSlot.h"
#include "engine/platform/AdsMode.h"
#include "engine/platform/IRewardAdInteractionListener.h"
#include "engine/scene/Ref.h"

#include <memory>

namespace engine {

class GameObject;

// One loaded rewarded video of the stand-in network. Showing it covers the game with a
// full-screen "advertisement" (RewardedAdOverlay) that counts down kVideoSeconds of game time;
// its close button can be pressed once the countdown is over (at once in Skip mode). The
// interaction listener hears, in order: OnAdShow at the show; OnVideoComplete when the countdown
// ends; and when the player closes it, OnRewardArrived (valid in Ok mode, not valid in
// InvalidReward mode) or, in Skip mode, OnVideoSkip; then OnAdClose. Each bar click ("了解详情")
// reports OnAdVideoBarClick.
//
// A video is shown once: showing it again, or after Dispose, logs an error and does nothing.
// Dispose takes the overlay down if it is still up. The video may be released by its owner from
// inside its own callbacks.
class RewardedVideoAd : public std::enable_shared_from_this<RewardedVideoAd> {
public:
    static constexpr double kVideoSeconds = 3.0;

    RewardedVideoAd(AdSlot slot, AdsMode mode);
    ~RewardedVideoAd();
    RewardedVideoAd(const RewardedVideoAd&) = delete;
    RewardedVideoAd& operator=(const RewardedVideoAd&) = delete;

    void SetRewardAdInteractionListener(std::shared_ptr<IRewardAdInteractionListener> listener,
                                        bool callbackOnMainThread);
    void ShowRewardVideoAd();
    void Dispose();

    const AdSlot& slot() const { return slot_; }
    AdsMode mode() const { return mode_; }
    bool IsShowing() const { return showing_; }
    bool WasShown() const { return shown_; }
    bool IsDisposed() const { return disposed_; }
    // The overlay while the video is showing, else nullptr.
    GameObject* overlay() const { return overlay_.get(); }

private:
    void OnCountdownEnd();
    void OnCloseClicked();
    void OnBarClicked();
    void CloseOverlay();
    template <class Fn>
    void Report(Fn call);

    AdSlot slot_;
    AdsMode mode_;
    std::shared_ptr<IRewardAdInteractionListener> listener_;
    Ref<GameObject> overlay_;
    bool showing_ = false;
    bool shown_ = false;
    bool completed_ = false;
    bool disposed_ = false;
};

} // namespace engine
