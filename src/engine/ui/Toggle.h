#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

#include <string>

namespace engine {

class Graphic;
class ToggleGroup;

// An on/off widget. A click flips it; SetIsOn sets it from code. The value-changed listeners
// hear every change, whoever makes it, with the new value; setting the value it already has
// is no change. In a group (see ToggleGroup) turning one toggle on turns the others off (their
// listeners hear that first), and the one that is on cannot be turned off unless the group
// allows that. The optional `graphic` (the check mark) is enabled exactly while the toggle is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Toggle() = default;
    // A copy starts without listeners and without a group (it joins its group by path when it
    // wakes, like the original did).
    Toggle(const Toggle& other);

    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* group() const { return group_.get(); }
    // Leaves the old group and joins the new one (nullptr: none).
    void SetGroup(ToggleGroup* group);
    Graphic* graphic() const { return graphic_.get(); }
    void SetGraphic(Graphic* graphic);

    // Template paths, resolved when the toggle wakes: the group's object and the check mark's
    // object, relative to the toggle's object ("..": its parent; "../Other": a sibling).
    void SetGroupPath(std::string path) { groupPath_ = std::move(path); }
    void SetGraphicPath(std::string path) { graphicPath_ = std::move(path); }

    void OnPointerClick(PointerEventData& eventData) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowGraphic();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
    Ref<Graphic> graphic_;
    std::string groupPath_;
    std::string graphicPath_;
};

} // namespace engine
