#pragma once

#include "engine/platform/AdSdkConfiguration.h"
#include "engine/platform/AdSlot.h"
#include "engine/platform/AdsMode.h"
#include "engine/platform/IRewardVideoLoadListener.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

// A local stand-in for a rewarded-video ad network, with the shape of such an SDK: initialise
// with the app's settings, start (with a completion callback), load one rewarded video for a
// placement, show it (RewardedVideoAd), dispose of it.
//
// Every callback comes on the main thread in a later frame (the frame's load-completion
// phase): the start result kStartFrames frames after Start, a load's result kLoadFrames frames
// after the load, and the cached report one frame after the loaded one. (The "callback on the
// main thread" flags of the calls are kept for the SDK's shape; the stand-in always uses it.)
//
// The mode (--ads) decides the outcome: Ok, InitFail (the start reports failure; loads then
// fail as "not started"), LoadFail (every load fails), InvalidReward (a shown video reports its
// reward as not valid), Skip (a shown video can be closed at once and reports a skip, no reward).
// Scene::Reset forgets the started state and every pending callback.
class RewardedAdNetwork {
public:
    static constexpr int kStartFrames = 1;
    static constexpr int kLoadFrames = 2;
    static constexpr int kErrorNotStarted = 40000;
    static constexpr int kErrorNoFill = 20001;

    // The mode is the running application's --ads (Application::options()) unless set here.
    static void SetMode(AdsMode mode);
    static AdsMode Mode();

    static void Init(const AdSdkConfiguration& configuration);
    static bool IsInitialised();
    // The configuration of the last Init.
    static const AdSdkConfiguration& Configuration();

    // Starts the network; `callback(success, message)` follows kStartFrames frames later.
    static void Start(std::function<void(bool success, const std::string& message)> callback);
    static bool IsStarted();

    // Loads one rewarded video for `slot`; the listener hears the result in a later frame.
    static void LoadRewardVideoAd(const AdSlot& slot, std::shared_ptr<IRewardVideoLoadListener> listener,
                                  bool callbackOnMainThread);

    // How many loads were asked for since the last reset.
    static int LoadCount();
    // Callbacks still to come.
    static size_t PendingCount();

    // Forgets the start, the configuration, pending callbacks and a mode set by SetMode.
    static void Reset();
};

} // namespace engine
