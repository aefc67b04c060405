#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>
#include <string>

namespace engine {

// Holds the backend that audio sources play through. Until Open is called (and in tests) it is
// the silent backend, so that sound never stops the game from running.
class AudioSystem {
public:
    // Opens the sound device through SDL_mixer; with `silent`, or when no device opens, the silent
    // backend is used instead (the reason is written to the log). Never fails.
    static void Open(bool silent);
    // Stops every voice and goes back to the silent backend.
    static void Close();

    static AudioBackend& Backend();
    static bool IsSilent();
    // Replaces the backend (tests). Voices of the old backend count as stopped.
    static void UseBackend(std::unique_ptr<AudioBackend> backend);
    // Changes whenever the backend is replaced, so a source can tell that its voice is gone.
    static int generation();
};

} // namespace engine
