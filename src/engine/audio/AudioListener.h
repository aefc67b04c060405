#pragma once

#include "engine/scene/Component.h"

namespace engine {

// The ears of the scene: the object that carries it hears every audio source. There is one
// listener volume for the whole game, from 0 to 1 (more counts as 1), by which every source's
// volume is multiplied.
class AudioListener : public Component {
public:
    static float volume();
    static void SetVolume(float volume);
};

} // namespace engine
