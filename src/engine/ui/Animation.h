#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/AnimationClip.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// Plays key-framed clips on its object. Clips are named; Play() plays the default clip and
// Play(name) another; starting a clip replaces the one playing. A playing clip advances with
// game time in the frame's animation phase (after tweens): its curves are sampled and the
// events it passes call their method on the object's components (an event whose method no
// component declares is logged as an error). A clip of wrap mode Once stops after its last
// frame has been applied and its last events have run; Loop starts over; ClampForever holds the
// last frame and keeps playing until stopped. Deactivating the object stops the clip.
class Animation : public Component {
public:
    Animation() = default;
    // A copy has the same clips and settings and is not playing.
    Animation(const Animation& other)
        : Component(other),
          clips_(other.clips_),
          defaultClip_(other.defaultClip_),
          playAutomatically_(other.playAutomatically_) {}

    void AddClip(AnimationClip clip);
    const AnimationClip* GetClip(const std::string& name) const;
    size_t clipCount() const { return clips_.size(); }
    const std::string& defaultClip() const { return defaultClip_; }
    // The first clip added becomes the default unless one is named.
    void SetDefaultClip(std::string name) { defaultClip_ = std::move(name); }
    bool playAutomatically() const { return playAutomatically_; }
    void SetPlayAutomatically(bool value) { playAutomatically_ = value; }

    // False (and nothing happens) when there is no such clip or the object is inactive.
    bool Play();
    bool Play(const std::string& name);
    void Stop();
    bool IsPlaying() const { return playing_ != nullptr; }
    bool IsPlaying(const std::string& name) const;
    // Seconds into the clip that is playing.
    float time() const { return time_; }

    // Advances the playing clip by dt seconds (the frame phase calls it for every playing clip).
    void Step(float dt);
    // Advances every playing clip by the frame's delta time.
    static void StepAll();

    void OnEnable() override;
    void OnDisable() override;

private:
    void FireEvents(float from, float to, bool includeFrom);

    std::vector<std::shared_ptr<const AnimationClip>> clips_;
    std::string defaultClip_;
    bool playAutomatically_ = false;
    std::shared_ptr<const AnimationClip> playing_;
    float time_ = 0.0f;
    bool firstStep_ = false;
};

} // namespace engine
