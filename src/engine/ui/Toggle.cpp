/*
 * Keeps the on/off state, the check mark and the group in step. Clicks and code both end in Set,
 * which asks the group's rule, stores the state, lets the group switch the others off and then
 * tells the listeners. Membership follows the enabled state through OnEnable and OnDisable.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

namespace {
// A path relative to `from`, where ".." climbs to the parent.
Transform* Resolve(Transform* from, const std::string& path) {
    Transform* t = from;
    std::string_view rest = path;
    // Each ".." climbs one level and drops its slash: "../Other" becomes the parent and "Other",
    // which Find then looks up. Climbing above the root gives nullptr.
    while (t && rest.substr(0, 2) == "..") {
        t = t->parent();
        rest = rest.substr(2);
        if (!rest.empty() && rest[0] == '/') rest = rest.substr(1);
    }
    if (!t) return nullptr;
    return rest.empty() ? t : t->Find(rest);
}
} // namespace

Toggle::Toggle(const Toggle& other)
    : Selectable(other), isOn_(other.isOn_), groupPath_(other.groupPath_), graphicPath_(other.graphicPath_) {}

void Toggle::Awake() {
    // A graphic or group already set from code takes precedence over its path.
    if (!graphicPath_.empty() && !graphic_) {
        if (Transform* t = Resolve(transform(), graphicPath_))
            graphic_ = Ref<Graphic>(t->gameObject()->GetComponent<Graphic>());
    }
    if (!groupPath_.empty() && !group_) {
        if (Transform* t = Resolve(transform(), groupPath_))
            group_ = Ref<ToggleGroup>(t->gameObject()->GetComponent<ToggleGroup>());
    }
    ShowGraphic();
}

void Toggle::OnEnable() {
    if (ToggleGroup* g = group_.get()) g->Register(this);
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.get()) g->Unregister(this);
}

void Toggle::OnDestroy() { OnDisable(); }

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_.get() == group) return;
    if (ToggleGroup* old = group_.get()) old->Unregister(this);
    group_ = Ref<ToggleGroup>(group);
    // An inactive toggle only remembers the group here; OnEnable registers it later.
    if (group && isActiveAndEnabled()) group->Register(this);
}

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = Ref<Graphic>(graphic);
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic_.get()) g->SetEnabled(isOn_);
}

void Toggle::Set(bool value, bool notify) {
    if (value == isOn_) return;
    ToggleGroup* g = group_.get();
    bool inGroup = g && isActiveAndEnabled();
    // The one choice of a group that needs one stays on; SetAllTogglesOff lifts this.
    if (inGroup && !value && !g->allowSwitchOff() && !g->switchingAllOff_) return;
    // Stored before anyone is told, so listeners of the toggles being switched off already see
    // this one on.
    isOn_ = value;
    ShowGraphic();
    if (inGroup && value) g->NotifyToggleOn(this, notify);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    SetIsOn(!isOn_);
}

} // namespace engine
