/*
 * Plays the part of a rewarded-video network inside the process, with outcomes chosen by the ads
 * mode. Start and LoadRewardVideoAd never answer at once: they queue a call with a due frame, and
 * a hook in the frame's LoadCompletions phase runs what is due. Init must come before Start, and a
 * load succeeds only if the start has been delivered by the time the load's own answer runs. All
 * state sits in one Network object.
 */
#include "engine/platform/RewardedAdNetwork.h"

#include "engine/platform/Application.h"
#include "engine/platform/RewardedVideoAd.h"
#include "engine/scene/Debug.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

#include <optional>
#include <vector>

namespace engine {

namespace {

// A queued call, run in the first LoadCompletions phase whose frame count has reached dueFrame.
struct Delivery {
    long dueFrame;
    std::function<void()> call;
};

struct Network {
    std::optional<AdsMode> mode; // unset: the running application's --ads
    bool initialised = false;
    bool started = false;
    AdSdkConfiguration configuration;
    std::vector<Delivery> pending;
    int loads = 0;
    // Neither kind of reset clears this, since the scene hooks must be added only once.
    bool installed = false;
};

Network& Get() {
    static Network network;
    return network;
}

// Due calls are moved out of the queue before any runs, because a callback that queues another
// would otherwise change the vector during the walk. They run in the order they were queued.
void RunDue() {
    Network& n = Get();
    // Callbacks may ask for more; those wait for their own frame.
    std::vector<Delivery> due;
    long now = Time::frameCount();
    for (auto it = n.pending.begin(); it != n.pending.end();) {
        if (it->dueFrame <= now) {
            due.push_back(std::move(*it));
            it = n.pending.erase(it);
        } else {
            ++it;
        }
    }
    for (Delivery& d : due) {
        // An exception from one callback is logged, and the remaining deliveries still run.
        try {
            d.call();
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
}

void Install() {
    Network& n = Get();
    if (n.installed) return;
    n.installed = true;
    Scene::Get().AddHook(FramePhase::LoadCompletions, RunDue);
    // Deliveries are counted in frames: frames must come while any wait.
    Scene::Get().AddWakeProbe([] { return Get().pending.empty() ? Scene::kNeverNeeded : 0.0; });
    // A scene reset drops the network's state and waiting calls but keeps a mode set through
    // SetMode.
    Scene::Get().AddResetListener([] {
        Network& net = Get();
        net.initialised = false;
        net.started = false;
        net.configuration = AdSdkConfiguration();
        net.pending.clear();
        net.loads = 0;
    });
}

// Queued at frame 100 with frames = 1, a call is due at frame 101.
void Later(int frames, std::function<void()> call) {
    Install();
    Get().pending.push_back({Time::frameCount() + frames, std::move(call)});
}

} // namespace

void RewardedAdNetwork::SetMode(AdsMode mode) { Get().mode = mode; }
AdsMode RewardedAdNetwork::Mode() { return Get().mode ? *Get().mode : Application::options().ads; }

void RewardedAdNetwork::Init(const AdSdkConfiguration& configuration) {
    Install();
    Get().configuration = configuration;
    Get().initialised = true;
}

bool RewardedAdNetwork::IsInitialised() { return Get().initialised; }
const AdSdkConfiguration& RewardedAdNetwork::Configuration() { return Get().configuration; }

void RewardedAdNetwork::Start(std::function<void(bool success, const std::string& message)> callback) {
    // The outcome is settled when Start is called; a later Init or SetMode does not change it.
    bool ok = Get().initialised && Mode() != AdsMode::InitFail;
    std::string message = !Get().initialised            ? "the ad network was started before it was initialised"
                          : Mode() == AdsMode::InitFail ? "the ad network could not start (--ads init-fail)"
                                                        : "ok";
    Later(kStartFrames, [ok, message, callback = std::move(callback)] {
        // Set before the callback, so that the callback already sees the new state through
        // IsStarted.
        Get().started = ok;
        if (callback) callback(ok, message);
    });
}

bool RewardedAdNetwork::IsStarted() { return Get().started; }

void RewardedAdNetwork::LoadRewardVideoAd(const AdSlot& slot, std::shared_ptr<IRewardVideoLoadListener> listener,
                                          bool /*callbackOnMainThread*/) {
    // Counts requests, including those that fail or have no listener.
    ++Get().loads;
    // The mode is taken at the request, whereas the started flag is read only at delivery.
    AdsMode mode = Mode();
    Later(kLoadFrames, [slot, listener, mode] {
        if (!listener) return;
        if (!Get().started) {
            listener->OnError(kErrorNotStarted, "the ad network has not started");
            return;
        }
        if (mode == AdsMode::LoadFail) {
            listener->OnError(kErrorNoFill, "no ad to show (--ads load-fail)");
            return;
        }
        auto ad = std::make_shared<RewardedVideoAd>(slot, mode);
        listener->OnRewardVideoAdLoad(ad);
        // The cached report comes at least a frame after the load report, and the captured pointer
        // keeps the ad alive until then.
        Later(1, [listener, ad] { listener->OnRewardVideoCached(ad); });
    });
}

int RewardedAdNetwork::LoadCount() { return Get().loads; }
size_t RewardedAdNetwork::PendingCount() { return Get().pending.size(); }

// Unlike a scene reset, this also forgets the set mode, so Mode() goes back to the application's
// option.
void RewardedAdNetwork::Reset() {
    Network& n = Get();
    n.mode.reset();
    n.initialised = false;
    n.started = false;
    n.configuration = AdSdkConfiguration();
    n.pending.clear();
    n.loads = 0;
}

} // namespace engine
