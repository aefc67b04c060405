#include "screens/Ending_BookPanel.h"

#include "core/audio/AudioManager.h"
#include "core/base/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "play/GameManager.h"
#include "screens/EndingItem.h"
#include "screens/ScreenBinding.h"

using namespace engine;

Ending_BookPanel::Ending_BookPanel() {
    GameManager* gm = GameManager::Instance();
    endingCount = static_cast<int>(gm->i_Book_MainCircuitEventEndings.size() + gm->i_Book_BranchEventEndings.size() +
                                   gm->i_Book_OrdinaryRandomEventEndings.size() + gm->i_Book_CountEndings.size());
}

void Ending_BookPanel::OnInit() {
    BasePanel::OnInit();
    listView = Ref<ListView>(ScreenBinding::Get<ListView>(transform(), "BG/View/Scroll View"));
    int rows = (endingCount + itemsPerRow - 1) / itemsPerRow;
    listView->InitListView(rows, [this](ListView& list, int row) { return GetRowItem(list, row); });
    closeButton = Ref<Button>(ScreenBinding::Get<Button>(transform(), "BG/Image/CloseButton"));
    closeButton->onClick.AddListener([this] { BackToIBook(); });
}

void Ending_BookPanel::ShowPanel(const PanelParam* param) {
    BasePanel::ShowPanel(param);
    int p = GameManager::Instance()->ReadNewInBook(2);
    listView->MoveToIndex(p >= 1 ? (p - 1) / itemsPerRow : 0);
    listView->RefreshShownItems();
}

GameObject* Ending_BookPanel::GetRowItem(ListView& list, int row) {
    if (row < 0) return nullptr;
    GameObject* item = list.GetNewItem("EndingItemSlot");
    for (int c = 0; c < itemsPerRow && c < item->transform()->childCount(); ++c) {
        GameObject* cell = item->transform()->GetChild(c)->gameObject();
        if (row * itemsPerRow + c < endingCount) {
            cell->SetActive(true);
            cell->GetComponent<EndingItem>()->Init(row * itemsPerRow + c + 1);
        } else {
            cell->SetActive(false);
        }
    }
    return item;
}

void Ending_BookPanel::BackToIBook() {
    AudioManager::Instance()->PlayAudio("OnClickButton");
    UIManager::Instance()->ClosePanel(PanelType::Ending_BookPanel);
    UIManager::Instance()->OpenPanel(PanelType::I_BookPanel, nullptr);
}
