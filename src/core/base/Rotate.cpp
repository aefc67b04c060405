#include "core/base/Rotate.h"

#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

#include <cmath>

using namespace engine;

void Rotate::Start() { angles = transform()->eulerAngles(); }

void Rotate::Update() {
    // Kept within one turn, so that a long spin does not lose the small steps of each frame to
    // the precision of a large angle.
    angles.y = std::fmod(angles.y + Time::deltaTime() * kDegreesPerSecond, 360.0f);
    transform()->SetEulerAngles(angles);
}
