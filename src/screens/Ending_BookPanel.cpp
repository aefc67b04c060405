/*
 * Lays the four ending books out as one list of rows. The constructor adds up their sizes, OnInit
 * turns the sum into a row count, and the list then asks GetRowItem for rows.
 */
#include "screens/Ending_BookPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/ListView.h"
#include "play/GameManager.h"
#include "screens/EndingItem.h"

using namespace engine;

Ending_BookPanel::Ending_BookPanel() : BookPanelBase(PanelType::Ending_BookPanel) {
    GameManager* gm = GameManager::Instance();
    endingCount = static_cast<int>(gm->i_Book_MainCircuitEventEndings.size() + gm->i_Book_BranchEventEndings.size() +
                                   gm->i_Book_OrdinaryRandomEventEndings.size() + gm->i_Book_CountEndings.size());
}

void Ending_BookPanel::OnInit() {
    BasePanel::OnInit();
    // Rounds up so that a part-filled last row is counted: 10 endings give (10 + 2) / 3 = 4 rows.
    int rows = (endingCount + itemsPerRow - 1) / itemsPerRow;
    BindListAndClose(rows, [this](ListView& list, int row) { return GetRowItem(list, row); });
}

void Ending_BookPanel::ShowPanel(const PanelParam* param) {
    BasePanel::ShowPanel(param);
    int p = GameManager::Instance()->ReadNewInBook(2);
    // p counts from 1, so 7 gives row (7 - 1) / 3 = 2, the third row. Anything below 1 opens at
    // the top.
    listView->MoveToIndex(p >= 1 ? (p - 1) / itemsPerRow : 0);
    listView->RefreshShownItems();
}

GameObject* Ending_BookPanel::GetRowItem(ListView& list, int row) {
    return FillRow<EndingItem>(list, "EndingItemSlot", row, itemsPerRow, endingCount);
}
