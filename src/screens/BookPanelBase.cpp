/*
 * Binds the widgets that the book screens share and handles the way back to the hub, which is
 * opened only after this book is closed.
 */
#include "screens/BookPanelBase.h"

#include "core/audio/AudioManager.h"
#include "core/base/UIManager.h"
#include "engine/ui/Button.h"
#include "screens/ScreenBinding.h"

using namespace engine;

void BookPanelBase::BindListAndClose(int count, std::function<GameObject*(ListView&, int)> provider) {
    listView = Ref<ListView>(ScreenBinding::Get<ListView>(transform(), "BG/View/Scroll View"));
    listView->InitListView(count, std::move(provider));
    closeButton = Ref<Button>(ScreenBinding::Get<Button>(transform(), "BG/Image/CloseButton"));
    closeButton->onClick.AddListener([this] { BackToIBook(); });
}

void BookPanelBase::BackToIBook() {
    AudioManager::Instance()->PlayAudio("OnClickButton");
    // ownType_ is the type the derived book gave its constructor, so this one handler closes
    // whichever book is showing.
    UIManager::Instance()->ClosePanel(ownType_);
    UIManager::Instance()->OpenPanel(PanelType::I_BookPanel, nullptr);
}
