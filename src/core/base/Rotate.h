#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Vector3.h"

// Spins its object about the vertical axis at 100 degrees per second of game time, starting
// from the rotation the object has when the component starts.
class Rotate : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = 100.0f;

    void Start() override;
    void Update() override;

private:
    engine::Vector3 angles;
};
