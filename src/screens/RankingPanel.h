#pragma once

#include "core/base/BasePanel.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace engine {
class Button;
}

// The ranking: one row per entry with its name and score. Nothing in the game opens it.
class RankingPanel : public BasePanel {
public:
    void ShowPanel(const PanelParam* param = nullptr) override;
    void OnInit() override;

private:
    void BackToMain();

    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Transform> rankListContent;
};
