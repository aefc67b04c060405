#pragma once

#include "core/BasePanel.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

// The screen on which a run is played.
class GamePanel : public BasePanel {
public:
    // The buff tip and the achievement tip; the stage-title routine waits until both are closed.
    engine::Ref<engine::Transform> bufftipPanel;
    engine::Ref<engine::Transform> achInfoPanel;

    void OnInit() override;
};
