/*
 * Binds three book slots once in OnInit and refills them on each ShowPanel from GameManager, so
 * the hub reflects what was unlocked in between. A click on a slot runs the member function that
 * BindSlot stored in its listener, which opens the chosen book and then closes this panel. OnInit
 * has to run before ShowPanel, because the refresh uses the Refs it fills.
 */
#include "screens/I_BookPanel.h"

#include "core/audio/AudioManager.h"
#include "core/base/UIManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "play/GameManager.h"
#include "screens/ScreenBinding.h"

using namespace engine;

// ScreenBinding throws on a missing child or component, so a slot that gets through is complete.
// The empty path in the last call means the slot object itself carries the Button.
void I_BookPanel::BindSlot(Slot& s, const std::string& path, void (I_BookPanel::*open)()) {
    Transform* slot = ScreenBinding::Object(transform(), path);
    s.slot = Ref<Transform>(slot);
    s.tipIcon = Ref<Image>(ScreenBinding::Get<Image>(slot, "tipIcon"));
    s.countText = Ref<Text>(ScreenBinding::Get<Text>(slot, "GameObject/Text"));
    s.progress = Ref<Image>(ScreenBinding::Get<Image>(slot, "GameObject/Image/Image"));
    ScreenBinding::Get<Button>(slot, "")->onClick.AddListener([this, open] { (this->*open)(); });
}

void I_BookPanel::OnInit() {
    BasePanel::OnInit();
    BindSlot(peopleBook, "BG/IBookSlotList/PeopleIBook", &I_BookPanel::OpenPeopleBook);
    BindSlot(achBook, "BG/IBookSlotList/AchIBook", &I_BookPanel::OpenAchBook);
    BindSlot(endingBook, "BG/IBookSlotList/EndingIBook", &I_BookPanel::OpenEndingBook);
    closeButton = Ref<Button>(ScreenBinding::Get<Button>(transform(), "BG/UpFrame/CloseButton"));
    closeButton->onClick.AddListener([this] { BackToMain(); });
}

void I_BookPanel::ShowPanel(const PanelParam* param) {
    BasePanel::ShowPanel(param);
    UpdataBookSlots();
}

void I_BookPanel::UpdataBookSlots() {
    GameManager* gm = GameManager::Instance();
    struct Book {
        Slot* slot;
        const char* suffix;
    };
    // The position in this array is the book number GameManager expects: 0 achievements, 1
    // characters, 2 endings. Reordering the entries would show one book's progress in another's
    // slot.
    const Book books[] = {{&achBook, "个成就图鉴"}, {&peopleBook, "个角色图鉴"}, {&endingBook, "个结局图鉴"}};
    for (int book = 0; book < 3; ++book) {
        Slot& s = *books[book].slot;
        s.tipIcon->gameObject()->SetActive(gm->HasNewInBook(book));
        s.countText->SetText("您已解锁" + gm->GetBookProgressText(book) + books[book].suffix);
        // A book without entries has no progress to show rather than a fraction of nothing.
        float progress = gm->GetBookProgress(book);
        // NaN is the one float value unequal to itself, so this comparison catches it and yields
        // an empty bar.
        s.progress->SetFillAmount(progress == progress ? progress : 0.0f);
    }
}

void I_BookPanel::OpenAchBook() {
    AudioManager::Instance()->PlayAudio("OnClickButton");
    UIManager::Instance()->OpenPanel(PanelType::Ach_BookPanel, nullptr);
    UIManager::Instance()->ClosePanel(PanelType::I_BookPanel);
}

void I_BookPanel::OpenPeopleBook() {
    AudioManager::Instance()->PlayAudio("OnClickButton");
    UIManager::Instance()->OpenPanel(PanelType::People_BookPanel, nullptr);
    UIManager::Instance()->ClosePanel(PanelType::I_BookPanel);
}

void I_BookPanel::OpenEndingBook() {
    AudioManager::Instance()->PlayAudio("OnClickButton");
    UIManager::Instance()->OpenPanel(PanelType::Ending_BookPanel, nullptr);
    UIManager::Instance()->ClosePanel(PanelType::I_BookPanel);
}

void I_BookPanel::BackToMain() {
    AudioManager::Instance()->PlayAudio("OnClickButton");
    UIManager::Instance()->ClosePanel(PanelType::I_BookPanel);
    UIManager::Instance()->OpenPanel(PanelType::MainPanel, nullptr);
}
