#pragma once

namespace engine {

// Makes the audio module known to the asset loader (the AudioClip reader) and to the template
// reader ("AudioSource" with "clip" (an address), "volume" and "loop"; "AudioListener").
// Call once at start-up, before the scene is read.
class AudioComponents {
public:
    static void Register();
};

} // namespace engine
