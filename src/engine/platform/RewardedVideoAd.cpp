/*
 * Runs a single showing of a rewarded video and turns overlay events into listener reports.
 * ShowRewardVideoAd builds the overlay with hooks that lead back to the private On... methods, and
 * those pass through the showing_ flag before they report anything. Closing takes the overlay down
 * first and then reports the outcome followed by OnAdClose. The object has to be owned by a
 * shared_ptr, since the hooks and the close handler depend on it.
 */
#include "engine/platform/RewardedVideoAd.h"

#include "engine/platform/RewardedAdOverlay.h"
#include "engine/scene/Debug.h"
#include "engine/scene/GameObject.h"

#include <utility>

namespace engine {

RewardedVideoAd::RewardedVideoAd(AdSlot slot, AdsMode mode) : slot_(std::move(slot)), mode_(mode) {}

RewardedVideoAd::~RewardedVideoAd() { CloseOverlay(); }

void RewardedVideoAd::SetRewardAdInteractionListener(std::shared_ptr<IRewardAdInteractionListener> listener,
                                                     bool /*callbackOnMainThread*/) {
    listener_ = std::move(listener);
}

// Runs one listener call, or nothing when no listener is set. Exceptions are logged here, so a
// throw from OnRewardArrived does not keep OnAdClose from being reported.
template <class Fn>
void RewardedVideoAd::Report(Fn call) {
    if (!listener_) return;
    // Keep the listener alive through the call: it may replace itself or release this video.
    std::shared_ptr<IRewardAdInteractionListener> listener = listener_;
    try {
        call(*listener);
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}

void RewardedVideoAd::ShowRewardVideoAd() {
    if (disposed_) {
        Debug::LogError("a disposed rewarded video cannot be shown");
        return;
    }
    if (shown_) {
        Debug::LogError("this rewarded video has been shown already; load another");
        return;
    }
    // Set before OnAdShow is reported, so a listener that calls show again from inside it is
    // turned away by the shown_ check.
    shown_ = true;
    showing_ = true;
    // The hooks hold the video weakly, so an overlay does not keep it alive. Without a shared_ptr
    // owner this pointer is empty and every hook does nothing.
    std::weak_ptr<RewardedVideoAd> weak = weak_from_this();
    auto call = [weak](void (RewardedVideoAd::*method)()) {
        return [weak, method] {
            if (auto self = weak.lock()) ((*self).*method)();
        };
    };
    RewardedAdOverlay::Hooks hooks{call(&RewardedVideoAd::OnCountdownEnd), call(&RewardedVideoAd::OnCloseClicked),
                                   call(&RewardedVideoAd::OnBarClicked)};
    RewardedAdOverlay* overlay = RewardedAdOverlay::Build(kVideoSeconds, mode_ == AdsMode::Skip, std::move(hooks));
    overlay_ = overlay->gameObject();
    Report([](IRewardAdInteractionListener& l) { l.OnAdShow(); });
}

void RewardedVideoAd::OnCountdownEnd() {
    if (!showing_ || completed_) return;
    completed_ = true;
    Report([](IRewardAdInteractionListener& l) { l.OnVideoComplete(); });
}

void RewardedVideoAd::OnBarClicked() {
    if (showing_) Report([](IRewardAdInteractionListener& l) { l.OnAdVideoBarClick(); });
}

void RewardedVideoAd::OnCloseClicked() {
    if (!showing_) return;
    // The owner may drop its last reference to this video inside OnAdClose.
    std::shared_ptr<RewardedVideoAd> keep = shared_from_this();
    // Cleared before the reports, so a repeated click stops at the check above and callbacks
    // already see IsShowing() false.
    showing_ = false;
    CloseOverlay();
    // A Skip overlay has no countdown, so completed_ stays false and closing reports the skip
    // instead of a reward.
    if (mode_ == AdsMode::Skip && !completed_) {
        Report([](IRewardAdInteractionListener& l) { l.OnVideoSkip(); });
    } else {
        bool valid = mode_ != AdsMode::InvalidReward;
        Report([valid](IRewardAdInteractionListener& l) { l.OnRewardArrived(valid, 0, ""); });
    }
    // If the listener disposed the video during the report before, listener_ is empty by now and
    // OnAdClose is not heard.
    Report([](IRewardAdInteractionListener& l) { l.OnAdClose(); });
}

void RewardedVideoAd::CloseOverlay() {
    if (GameObject* o = overlay_.get()) GameObject::Destroy(o);
    overlay_ = nullptr;
}

// Ends the video silently: the listener is dropped without an OnAdClose. Calling it again is
// harmless, as CloseOverlay skips an empty Ref.
void RewardedVideoAd::Dispose() {
    disposed_ = true;
    showing_ = false;
    CloseOverlay();
    listener_.reset();
}

} // namespace engine
