/*
 * Fills one character cell by looking its id up in GameManager's character book and choosing
 * between the revealed and the hidden look. Init binds the cell's parts anew on each call, so it
 * needs no earlier setup and can be called again with another id. An id without an entry leaves
 * the cell's look as it was.
 */
#include "screens/PeopleItem.h"

#include "core/base/SpriteSetter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "play/GameManager.h"
#include "screens/ScreenBinding.h"

#include <stdexcept>

using namespace engine;

void PeopleItem::Init(int id) {
    bgImage = Ref<Image>(ScreenBinding::Get<Image>(transform(), ""));
    if (transform()->childCount() < 2) throw std::runtime_error("a character cell needs a picture as its child 1");
    peopleImage = Ref<Image>(transform()->GetChild(1)->gameObject()->GetComponent<Image>());
    nameText = Ref<Text>(ScreenBinding::Get<Text>(transform(), "Text"));
    for (const CharacterBookData& entry : GameManager::Instance()->i_Book_Characters) {
        if (!entry.peopleData || entry.peopleData->id != id) continue;
        // Waiting counts as revealed too. Both branches set the background and the visibility of
        // name and portrait, so a cell filled again keeps nothing visible from its former
        // character.
        if (entry.lockState == LockState::Waiting || entry.lockState == LockState::Unlocked) {
            peopleImage->gameObject()->SetActive(true);
            SpriteSetter::Set(peopleImage.get(), entry.peopleData->imagePath);
            SpriteSetter::Set(bgImage.get(), "Assets/HotUpDate/Sprites/PeopleAndEnding.png");
            nameText->gameObject()->SetActive(true);
            nameText->SetText(entry.peopleData->name);
        } else {
            SpriteSetter::Set(bgImage.get(), "Assets/HotUpDate/Sprites/People_BookItem_Unlocked.png");
            nameText->gameObject()->SetActive(false);
            peopleImage->gameObject()->SetActive(false);
        }
    }
}
