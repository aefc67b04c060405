#pragma once

#include "screens/BookPanelBase.h"

// The ending book: rows of three endings over the four ending books, opened at the row of the
// first new ending.
class Ending_BookPanel : public BookPanelBase {
public:
    Ending_BookPanel();
    void ShowPanel(const PanelParam* param = nullptr) override;
    void OnInit() override;

private:
    engine::GameObject* GetRowItem(engine::ListView& list, int row);

    int itemsPerRow = 3;
    int endingCount = 0;
};
