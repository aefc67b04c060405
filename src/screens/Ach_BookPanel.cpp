/*
 * Lists the achievement book and handles the two answers of its advertising frame. OnInit wires
 * the buttons and gives the list its row count and a callback; GetListItem then supplies the rows,
 * and ShowPanel scrolls and refreshes the list on each opening.
 */
#include "screens/Ach_BookPanel.h"

#include "core/audio/AudioManager.h"
#include "core/base/UIManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "play/GameManager.h"
#include "screens/Ach_BookItem.h"
#include "screens/ScreenBinding.h"

using namespace engine;

Ach_BookPanel::Ach_BookPanel() : BookPanelBase(PanelType::Ach_BookPanel) {}

void Ach_BookPanel::OnInit() {
    BasePanel::OnInit();
    // The frame comes first, because both button paths are relative to it.
    advertisingFrame = Ref<Transform>(ScreenBinding::Object(transform(), "AdvertisingFrame"));
    adYesButton =
        Ref<Button>(ScreenBinding::Get<Button>(advertisingFrame.get(), "AdvertisingFrameBG/ButtonList/TButton"));
    adNoButton =
        Ref<Button>(ScreenBinding::Get<Button>(advertisingFrame.get(), "AdvertisingFrameBG/ButtonList/FButton"));
    int count = static_cast<int>(GameManager::Instance()->i_Book_Achievements.size());
    BindListAndClose(count, [this](ListView& list, int index) { return GetListItem(list, index); });
    adYesButton->onClick.AddListener([this] { OnAdvertisingYes(); });
    adNoButton->onClick.AddListener([this] { OnAdvertisingNo(); });
}

void Ach_BookPanel::ShowPanel(const PanelParam* param) {
    BasePanel::ShowPanel(param);
    int first = GameManager::Instance()->ReadNewInBook(0);
    listView->MoveToIndex(first);
    // Rows read their lock state in Init, so the shown ones are refreshed to pick up changes since
    // the last opening.
    listView->RefreshShownItems();
}

GameObject* Ach_BookPanel::GetListItem(ListView& list, int index) {
    if (index < 0 || index >= static_cast<int>(GameManager::Instance()->i_Book_Achievements.size())) return nullptr;
    GameObject* item = list.GetNewItem("Ach_BookItem");
    // List positions start at 0 and achievement ids at 1, so row 0 shows id 1; the ids must run
    // without gaps for every entry to appear.
    item->GetComponent<Ach_BookItem>()->Init(index + 1);
    return item;
}

void Ach_BookPanel::OnAdvertisingYes() {
    AudioManager::Instance()->PlayAudio("OnClickButton");
    advertisingFrame->gameObject()->SetActive(false);
    UIManager::Instance()->ClosePanel(PanelType::Ach_BookPanel);
    UIManager::Instance()->OpenPanel(PanelType::GamePanel, nullptr);
}

void Ach_BookPanel::OnAdvertisingNo() {
    AudioManager::Instance()->PlayAudio("OnClickButton");
    advertisingFrame->gameObject()->SetActive(false);
}
