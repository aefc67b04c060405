#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Shared base of the widgets the player operates (buttons, toggles): whether they react.
class Selectable : public Component {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    // The widget reacts: interactable itself, active and enabled, and no canvas group above it
    // has interactable off.
    bool IsInteractable() const;

private:
    bool interactable_ = true;
};

} // namespace engine
