#pragma once

#include "core/base/BasePanel.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class GameObject;
class ListView;
} // namespace engine

// The character book: rows of three portraits, opened at the row of the first new character.
class People_BookPanel : public BasePanel {
public:
    People_BookPanel();
    void ShowPanel(const PanelParam* param = nullptr) override;
    void OnInit() override;

private:
    engine::GameObject* GetRowItem(engine::ListView& list, int row);
    void BackToIBook();

    engine::Ref<engine::ListView> listView;
    engine::Ref<engine::Button> closeButton;
    int itemsPerRow = 3;
    int peopleCount = 0;
    bool isFirstShow = false;
};
