#include "screens/Ach_BookPanel.h"

#include "core/audio/AudioManager.h"
#include "core/base/UIManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "play/GameManager.h"
#include "screens/Ach_BookItem.h"
#include "screens/ScreenBinding.h"

using namespace engine;

void Ach_BookPanel::OnInit() {
    BasePanel::OnInit();
    advertisingFrame = Ref<Transform>(ScreenBinding::Object(transform(), "AdvertisingFrame"));
    adYesButton = Ref<Button>(ScreenBinding::Get<Button>(advertisingFrame.get(), "AdvertisingFrameBG/ButtonList/TButton"));
    adNoButton = Ref<Button>(ScreenBinding::Get<Button>(advertisingFrame.get(), "AdvertisingFrameBG/ButtonList/FButton"));
    listView = Ref<ListView>(ScreenBinding::Get<ListView>(transform(), "BG/View/Scroll View"));
    int count = static_cast<int>(GameManager::Instance()->i_Book_Achievements.size());
    listView->InitListView(count, [this](ListView& list, int index) { return GetListItem(list, index); });
    closeButton = Ref<Button>(ScreenBinding::Get<Button>(transform(), "BG/Image/CloseButton"));
    closeButton->onClick.AddListener([this] { BackToIBook(); });
    adYesButton->onClick.AddListener([this] { OnAdvertisingYes(); });
    adNoButton->onClick.AddListener([this] { OnAdvertisingNo(); });
}

void Ach_BookPanel::ShowPanel(const PanelParam* param) {
    BasePanel::ShowPanel(param);
    int first = GameManager::Instance()->ReadNewInBook(0);
    listView->MoveToIndex(first);
    listView->RefreshShownItems();
}

GameObject* Ach_BookPanel::GetListItem(ListView& list, int index) {
    if (index < 0 || index >= static_cast<int>(GameManager::Instance()->i_Book_Achievements.size())) return nullptr;
    GameObject* item = list.GetNewItem("Ach_BookItem");
    item->GetComponent<Ach_BookItem>()->Init(index + 1);
    return item;
}

void Ach_BookPanel::BackToIBook() {
    AudioManager::Instance()->PlayAudio("OnClickButton");
    UIManager::Instance()->ClosePanel(PanelType::Ach_BookPanel);
    UIManager::Instance()->OpenPanel(PanelType::I_BookPanel, nullptr);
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
