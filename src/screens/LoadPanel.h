#pragma once

#include "core/base/BasePanel.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Text;
}

// The loading screen: lies in the scene as "LoadPanel" and types "加载中......" again and again
// while it is shown.
class LoadPanel : public BasePanel {
public:
    void OnInit() override;
    void ShowPanel(const PanelParam* param = nullptr) override;
    void HidePanel() override;

    const engine::Sequence& sequence() const { return loadSequence; }

private:
    engine::Ref<engine::Text> loadText;
    engine::Sequence loadSequence;
};
