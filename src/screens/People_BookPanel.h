#pragma once

#include "screens/BookPanelBase.h"

// The character book: rows of three portraits, opened at the row of the first new character.
class People_BookPanel : public BookPanelBase {
public:
    People_BookPanel();
    void ShowPanel(const PanelParam* param = nullptr) override;
    void OnInit() override;

private:
    engine::GameObject* GetRowItem(engine::ListView& list, int row);

    int itemsPerRow = 3;
    int peopleCount = 0;
    bool isFirstShow = false;
};
