#pragma once

#include "core/base/PanelParam.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"

// Base of every screen. Showing and hiding go through the screen's canvas group, so a hidden
// screen stays active in the scene and keeps its state. An override calls the base first.
class BasePanel : public engine::Component {
public:
    // Invisible and deaf to input; the object stays active.
    virtual void HidePanel();
    // Visible, takes input, drawn above the other screens (last sibling).
    virtual void ShowPanel(const PanelParam* param = nullptr);
    // Binds the screen's children once, after the screen is made.
    virtual void OnInit();

    // True when the screen takes input and is fully opaque.
    bool IsShowPanel() const;

protected:
    engine::Ref<engine::CanvasGroup> canvasGroup;
};
