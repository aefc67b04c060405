/*
 * Shows and hides a screen by setting its canvas group's alpha and raycast blocking together.
 * OnInit must come before ShowPanel and HidePanel, since both use the group it binds; IsShowPanel
 * answers false until then.
 */
#include "core/base/BasePanel.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void BasePanel::HidePanel() {
    canvasGroup->SetAlpha(0.0f);
    canvasGroup->SetBlocksRaycasts(false);
}

void BasePanel::ShowPanel(const PanelParam*) {
    canvasGroup->SetAlpha(1.0f);
    canvasGroup->SetBlocksRaycasts(true);
    transform()->SetAsLastSibling();
}

void BasePanel::OnInit() {
    // A repeated call keeps the group already bound.
    if (canvasGroup) return;
    auto* group = gameObject()->GetComponent<engine::CanvasGroup>();
    if (!group) group = gameObject()->AddComponent<engine::CanvasGroup>();
    canvasGroup = engine::Ref<engine::CanvasGroup>(group);
}

bool BasePanel::IsShowPanel() const {
    return canvasGroup && canvasGroup->blocksRaycasts() && canvasGroup->alpha() == 1.0f;
}
