/*
 * Plays clips by keeping a shared list of the components that are playing and stepping them from a
 * hook on the scene's animation phase. Play enters a component in the list, and Step samples the
 * clip before firing the events it passed. Stop, or the sweep that ends StepAll, takes the
 * component off again. An event's method may stop, replace or destroy the player, so the stepping
 * code holds its own reference to the clip and compares it with the current one afterwards.
 */
#include "engine/ui/Animation.h"

#include "engine/scene/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
struct Registry {
    std::vector<Ref<Animation>> playing;
    bool hooked = false;
};

Registry& State() {
    static Registry r;
    return r;
}

// Called by each successful Play. The flag is never cleared, because a second hook would step
// every clip twice a frame.
void EnsureHooked() {
    Registry& r = State();
    if (r.hooked) return;
    r.hooked = true;
    Scene::Get().AddHook(FramePhase::Animations, [] { Animation::StepAll(); });
    Scene::Get().AddResetListener([] { State().playing.clear(); });
    Scene::Get().AddWakeProbe([] { return State().playing.empty() ? Scene::kNeverNeeded : 0.0; });
}
} // namespace

void Animation::AddClip(AnimationClip clip) {
    if (defaultClip_.empty()) defaultClip_ = clip.name;
    // A component already playing the replaced clip shares ownership of it and plays the old one
    // on.
    std::erase_if(clips_, [&](const auto& c) { return c->name == clip.name; });
    clips_.push_back(std::make_shared<const AnimationClip>(std::move(clip)));
}

const AnimationClip* Animation::GetClip(const std::string& name) const {
    for (const auto& c : clips_) {
        if (c->name == name) return c.get();
    }
    return nullptr;
}

bool Animation::Play() { return Play(defaultClip_); }

bool Animation::Play(const std::string& name) {
    if (!isActiveAndEnabled()) return false;
    std::shared_ptr<const AnimationClip> clip;
    for (const auto& c : clips_) {
        if (c->name == name) clip = c;
    }
    if (!clip) return false;
    EnsureHooked();
    bool wasPlaying = playing_ != nullptr;
    playing_ = clip;
    time_ = 0.0f;
    firstStep_ = true;
    // A restart keeps the existing entry; a second one would advance the clip twice per frame.
    if (!wasPlaying) State().playing.emplace_back(this);
    return true;
}

void Animation::Stop() {
    playing_.reset();
    time_ = 0.0f;
    std::erase_if(State().playing, [this](const Ref<Animation>& a) { return !a || a.get() == this; });
}

bool Animation::IsPlaying(const std::string& name) const { return playing_ && playing_->name == name; }

void Animation::FireEvents(float from, float to, bool includeFrom) {
    // The clip may be replaced or stopped by an event's method; keep the one we are firing.
    std::shared_ptr<const AnimationClip> clip = playing_;
    Ref<Animation> self(this);
    for (const auto& e : clip->events) {
        // The window is open at its start, so an event at 0.1 fires in the step 0 to 0.1 and not
        // again in 0.1 to 0.2. The first step includes its start, or events at 0 would be lost.
        bool passed = (includeFrom ? e.time >= from : e.time > from) && e.time <= to;
        if (!passed) continue;
        GameObject* object = gameObject();
        bool received = false;
        // References are collected first, since a called method may add or remove components.
        std::vector<Ref<Component>> comps;
        for (const auto& c : object->components()) comps.emplace_back(c.get());
        for (auto& c : comps) {
            // The call stands before the "or" so that later components are still called once one
            // has received the event.
            if (Component* raw = c.get()) received = raw->CallMethod(e.method) || received;
        }
        if (!received) {
            Debug::LogError("animation event " + e.method + " of clip " + clip->name + " on " + object->name() +
                            " has no receiver");
        }
        if (!self || playing_ != clip) return;
    }
}

void Animation::Step(float dt) {
    if (!playing_) return;
    std::shared_ptr<const AnimationClip> clip = playing_;
    Ref<Animation> self(this);
    float from = time_;
    bool first = firstStep_;
    firstStep_ = false;
    float to = from + std::max(dt, 0.0f);
    float length = clip->length;

    // With length 0.5, a step from 0.4 to 0.65 applies the end frame, fires events in (0.4, 0.5],
    // then continues at 0.15 with events from 0 to 0.15. A zero length is kept out because fmod by
    // zero gives NaN.
    if (clip->wrapMode == AnimationClip::WrapMode::Loop && length > 0.0f && to >= length) {
        clip->Sample(gameObject(), length);
        FireEvents(from, length, first);
        if (!self || playing_ != clip) return;
        // Whole extra loops in one step (a very long frame) are skipped, their events too.
        time_ = std::fmod(to - length, length);
        firstStep_ = false;
        clip->Sample(gameObject(), time_);
        FireEvents(0.0f, time_, true);
        return;
    }
    if (clip->wrapMode == AnimationClip::WrapMode::Once && to >= length) {
        time_ = length;
        clip->Sample(gameObject(), length);
        FireEvents(from, length, first);
        if (!self || playing_ != clip) return;
        Stop();
        return;
    }
    // Under ClampForever the time runs on past the length. From 0.6 the window ends at 0.5, so no
    // event fires twice.
    time_ = to;
    clip->Sample(gameObject(), std::min(to, length));
    FireEvents(from, std::min(to, length), first);
}

void Animation::StepAll() {
    // Steps run over a copy, because Play and Stop change the list.
    std::vector<Ref<Animation>> snapshot = State().playing;
    float dt = Time::deltaTime();
    for (auto& a : snapshot) {
        if (Animation* raw = a.get()) {
            // A clip on an object that is no longer active stops (OnDisable does the same).
            if (raw->isActiveAndEnabled()) {
                raw->Step(dt);
            } else {
                raw->Stop();
            }
        }
    }
    std::erase_if(State().playing, [](const Ref<Animation>& a) { return !a || !a->playing_; });
}

void Animation::OnEnable() {
    if (playAutomatically_ && !playing_) Play();
}

void Animation::OnDisable() { Stop(); }

} // namespace engine
