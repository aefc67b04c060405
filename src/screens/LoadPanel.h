#pragma once

#include "core/base/BasePanel.h"
#include "core/boot/BootFailureView.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"

#include <string>

namespace engine {
class Text;
}

// The loading screen: lies in the scene as "LoadPanel" and types "加载中......" again and again
// while it is shown. When the boot fails it stops typing and says so instead: the label reads
// "游戏无法启动" and the lines of `details` (where the fault lies and what it is) fill the
// screen's "Panel/Error" label.
class LoadPanel : public BasePanel, public BootFailureView {
public:
    static constexpr const char* kFailedTitle = "游戏无法启动";

    void OnInit() override;
    void ShowPanel(const PanelParam* param = nullptr) override;
    void HidePanel() override;
    void ShowFailure(const std::string& details) override;

    const engine::Sequence& sequence() const { return loadSequence; }

private:
    engine::Ref<engine::Text> loadText;
    engine::Ref<engine::Text> errorText;
    engine::Sequence loadSequence;
};
