/*
 * Fills one book row from the achievement with the given id and, when that one is neither Waiting
 * nor Unlocked, makes its picture a button into the game.
 */
#include "screens/Ach_BookItem.h"

#include "core/audio/AudioManager.h"
#include "core/base/SpriteSetter.h"
#include "core/base/UIManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "play/GameManager.h"
#include "screens/ScreenBinding.h"

using namespace engine;

void Ach_BookItem::Init(int id) {
    achImage = Ref<Image>(ScreenBinding::Get<Image>(transform(), "Image"));
    Button* button = ScreenBinding::Get<Button>(transform(), "Image");
    // Init can run again on the same row, so the old listener goes first; otherwise a tap could
    // act twice or on an earned entry.
    button->onClick.RemoveAllListeners();
    achText = Ref<Text>(ScreenBinding::Get<Text>(transform(), "Text"));
    for (const AchievementBookData& entry : GameManager::Instance()->i_Book_Achievements) {
        // Entries without data are skipped. If no id matches, picture and text stay as they were.
        if (!entry.achData || entry.achData->id != id) continue;
        if (entry.lockState == LockState::Waiting || entry.lockState == LockState::Unlocked) {
            SpriteSetter::Set(achImage.get(), "Assets/HotUpDate/Sprites/Ach_BookItem_F.png");
        } else {
            SpriteSetter::Set(achImage.get(), "Assets/HotUpDate/Sprites/Ach_BookItem_T.png");
            button->onClick.AddListener([this] { GoToGame(); });
        }
        achText->SetText(entry.achData->bookText);
    }
}

void Ach_BookItem::GoToGame() {
    AudioManager::Instance()->PlayAudio("OnClickButton");
    UIManager::Instance()->ClosePanel(PanelType::Ach_BookPanel);
    UIManager::Instance()->OpenPanel(PanelType::GamePanel, nullptr);
}
