/*
 * Holds the member toggles and keeps at most one choice among the active ones as they join or
 * switch on. Toggle calls Register, Unregister and NotifyToggleOn; the group writes isOn_ directly
 * where Toggle::Set would refuse to switch off.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (const auto& t : toggles_) {
        // Checked here as well as by OnDisable: a toggle that is not active takes no part.
        if (Toggle* raw = t.get(); raw && raw->isActiveAndEnabled()) out.push_back(raw);
    }
    return out;
}

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : toggles()) {
        if (t->isOn()) return true;
    }
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles()) {
        if (t->isOn()) out.push_back(t);
    }
    return out;
}

void ToggleGroup::Register(Toggle* toggle) {
    // Clears references to destroyed toggles before the duplicate check, so registering twice
    // keeps one entry.
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
    for (const auto& t : toggles_) {
        if (t.get() == toggle) return;
    }
    // A second toggle that joins switched on would make two choices: the newcomer gives way.
    if (toggle->isOn() && AnyTogglesOn()) {
        toggle->isOn_ = false;
        toggle->ShowGraphic();
        toggle->onValueChanged.Invoke(false);
    }
    toggles_.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
    std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return !t || t.get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    // toggles() returns a separate list, so a listener that joins or leaves the group changes
    // toggles_ without upsetting this loop.
    for (Toggle* t : toggles()) {
        if (t == toggle || !t->isOn()) continue;
        t->isOn_ = false;
        t->ShowGraphic();
        if (notify) t->onValueChanged.Invoke(false);
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    // Without this flag Set would refuse to switch off members when allowSwitchOff is false.
    switchingAllOff_ = true;
    for (Toggle* t : toggles()) t->Set(false, notify);
    switchingAllOff_ = false;
}

void ToggleGroup::EnsureValidState() {
    if (allowSwitchOff_ || AnyTogglesOn()) return;
    std::vector<Toggle*> list = toggles();
    // Picks the earliest registered active toggle and notifies its listeners; with no active
    // toggle the group stays without a choice.
    if (!list.empty()) list.front()->SetIsOn(true);
}

void ToggleGroup::Start() { EnsureValidState(); }

} // namespace engine
