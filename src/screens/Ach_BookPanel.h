#pragma once

#include "core/base/BasePanel.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace engine {
class Button;
class GameObject;
class ListView;
} // namespace engine

// The achievement book: one list item per achievement, opened at the first new one.
class Ach_BookPanel : public BasePanel {
public:
    void ShowPanel(const PanelParam* param = nullptr) override;
    void OnInit() override;

private:
    engine::GameObject* GetListItem(engine::ListView& list, int index);
    void BackToIBook();
    void OnAdvertisingYes();
    void OnAdvertisingNo();

    engine::Ref<engine::ListView> listView;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Transform> advertisingFrame;
    engine::Ref<engine::Button> adYesButton;
    engine::Ref<engine::Button> adNoButton;
};
