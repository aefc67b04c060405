#include "screens/People_BookPanel.h"

#include "core/audio/AudioManager.h"
#include "core/base/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "play/GameManager.h"
#include "screens/PeopleItem.h"
#include "screens/ScreenBinding.h"

using namespace engine;

People_BookPanel::People_BookPanel() {
    peopleCount = static_cast<int>(GameManager::Instance()->i_Book_Characters.size());
}

void People_BookPanel::OnInit() {
    BasePanel::OnInit();
    listView = Ref<ListView>(ScreenBinding::Get<ListView>(transform(), "BG/View/Scroll View"));
    int rows = (peopleCount + itemsPerRow - 1) / itemsPerRow;
    listView->InitListView(rows, [this](ListView& list, int row) { return GetRowItem(list, row); });
    closeButton = Ref<Button>(ScreenBinding::Get<Button>(transform(), "BG/Image/CloseButton"));
    closeButton->onClick.AddListener([this] { BackToIBook(); });
    isFirstShow = true;
}

void People_BookPanel::ShowPanel(const PanelParam* param) {
    BasePanel::ShowPanel(param);
    int first = GameManager::Instance()->ReadNewInBook(1);
    listView->MoveToIndex(first / itemsPerRow);
    if (isFirstShow) {
        isFirstShow = false;
        return;
    }
    listView->RefreshShownItems();
}

GameObject* People_BookPanel::GetRowItem(ListView& list, int row) {
    if (row < 0) return nullptr;
    GameObject* item = list.GetNewItem("PeopleItemSlot");
    for (int c = 0; c < itemsPerRow && c < item->transform()->childCount(); ++c) {
        GameObject* cell = item->transform()->GetChild(c)->gameObject();
        if (row * itemsPerRow + c < peopleCount) {
            cell->SetActive(true);
            cell->GetComponent<PeopleItem>()->Init(row * itemsPerRow + c + 1);
        } else {
            cell->SetActive(false);
        }
    }
    return item;
}

void People_BookPanel::BackToIBook() {
    AudioManager::Instance()->PlayAudio("OnClickButton");
    UIManager::Instance()->ClosePanel(PanelType::People_BookPanel);
    UIManager::Instance()->OpenPanel(PanelType::I_BookPanel, nullptr);
}
