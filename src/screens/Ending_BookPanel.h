#pragma once

#include "core/base/BasePanel.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class GameObject;
class ListView;
} // namespace engine

// The ending book: rows of three endings over the four ending books, opened at the row of the
// first new ending.
class Ending_BookPanel : public BasePanel {
public:
    Ending_BookPanel();
    void ShowPanel(const PanelParam* param = nullptr) override;
    void OnInit() override;

private:
    engine::GameObject* GetRowItem(engine::ListView& list, int row);
    void BackToIBook();

    engine::Ref<engine::ListView> listView;
    engine::Ref<engine::Button> closeButton;
    int itemsPerRow = 3;
    int endingCount = 0;
};
