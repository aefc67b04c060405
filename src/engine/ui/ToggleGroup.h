#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace engine {

class Toggle;

// Makes its toggles a single choice: at most one is on, and unless allowSwitchOff, exactly one
// once the group has started (the first toggle is turned on when none is).
class ToggleGroup : public Component {
public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool value) { allowSwitchOff_ = value; }

    bool AnyTogglesOn() const;
    // The toggles that are on (at most one outside of a change in progress).
    std::vector<Toggle*> ActiveToggles() const;
    // The toggles of the group that are enabled, in the order they joined.
    std::vector<Toggle*> toggles() const;
    // Turns every toggle off, even without allowSwitchOff.
    void SetAllTogglesOff(bool notify = true);

    void Start() override;

private:
    friend class Toggle;
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    // `toggle` has just turned on: every other one goes off.
    void NotifyToggleOn(Toggle* toggle, bool notify);
    void EnsureValidState();

    bool allowSwitchOff_ = false;
    bool switchingAllOff_ = false;
    std::vector<Ref<Toggle>> toggles_;
};

} // namespace engine
