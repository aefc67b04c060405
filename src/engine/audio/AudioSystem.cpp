/*
 * Keeps one process-wide backend and a counter of its replacements. Open and Close both go through
 * UseBackend, which destroys the old backend, installs the new one and moves the counter on.
 * Sources compare the counter with their own copy before they use a voice id.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/scene/Debug.h"

namespace engine {

namespace {
struct State {
    std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudioBackend>();
    // Starts above the 0 held by a source that has never played.
    int generation = 1;
};
State& Get() {
    // Built at the first call, so Backend() works before Open.
    static State state;
    return state;
}
} // namespace

void AudioSystem::Open(bool silent) {
    if (silent) {
        UseBackend(std::make_unique<SilentAudioBackend>());
        return;
    }
    std::string why;
    if (auto mixer = MixerAudioBackend::Open(why)) {
        UseBackend(std::move(mixer));
        return;
    }
    Debug::Log("No sound device (" + why + "); sound plays silently");
    UseBackend(std::make_unique<SilentAudioBackend>());
}

void AudioSystem::Close() { UseBackend(std::make_unique<SilentAudioBackend>()); }

AudioBackend& AudioSystem::Backend() { return *Get().backend; }

bool AudioSystem::IsSilent() { return dynamic_cast<SilentAudioBackend*>(Get().backend.get()) != nullptr; }

void AudioSystem::UseBackend(std::unique_ptr<AudioBackend> backend) {
    State& s = Get();
    // The old backend goes first: the mixer closes the device before another one opens it.
    s.backend.reset();
    // A null argument becomes the silent backend, as Backend() dereferences without a check.
    s.backend = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    ++s.generation;
}

int AudioSystem::generation() { return Get().generation; }

} // namespace engine
