/*
 * Shows the character book as a list of rows, each filled on request through GetRowItem. The
 * character count is read in the constructor, so GameManager's book must be filled before the
 * panel is made.
 */
#include "screens/People_BookPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/ListView.h"
#include "play/GameManager.h"
#include "screens/PeopleItem.h"

using namespace engine;

People_BookPanel::People_BookPanel() : BookPanelBase(PanelType::People_BookPanel) {
    peopleCount = static_cast<int>(GameManager::Instance()->i_Book_Characters.size());
}

void People_BookPanel::OnInit() {
    BasePanel::OnInit();
    // Rounds up so that a partly filled last row counts: 7 characters give (7 + 2) / 3 = 3 rows, 6
    // give 2, and none give 0.
    int rows = (peopleCount + itemsPerRow - 1) / itemsPerRow;
    BindListAndClose(rows, [this](ListView& list, int row) { return GetRowItem(list, row); });
    isFirstShow = true;
}

void People_BookPanel::ShowPanel(const PanelParam* param) {
    BasePanel::ShowPanel(param);
    int first = GameManager::Instance()->ReadNewInBook(1);
    // Turns a character index into its row: index 7 lies in row 2. Book number 1 is the character
    // book.
    listView->MoveToIndex(first / itemsPerRow);
    if (isFirstShow) {
        isFirstShow = false;
        return;
    }
    // Rows already on display were filled at an earlier show, so they are filled again to pick up
    // lock states changed since. The first show skips this.
    listView->RefreshShownItems();
}

GameObject* People_BookPanel::GetRowItem(ListView& list, int row) {
    return FillRow<PeopleItem>(list, "PeopleItemSlot", row, itemsPerRow, peopleCount);
}
