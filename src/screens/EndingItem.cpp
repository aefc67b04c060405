/*
 * Fills one cell of the ending book from a single position that runs over four books in turn. The
 * constructor turns the book sizes into running totals, Init compares the position with them to
 * choose a book and a local id, and Show looks that id up and switches the cell between its
 * revealed and hidden looks. Init binds the widgets before it calls Show, which uses them
 * unchecked.
 */
#include "screens/EndingItem.h"

#include "core/base/SpriteSetter.h"
#include "engine/scene/Debug.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "play/GameManager.h"
#include "screens/ScreenBinding.h"

#include <stdexcept>

using namespace engine;

EndingItem::EndingItem() {
    // The cumulative counts are taken when the cell is made; the books do not change size.
    GameManager* gm = GameManager::Instance();
    // Each total is the last position of its book. With books of 4, 3, 5 and 2 endings they become
    // 4, 7, 12 and 14.
    mainEndIndex = static_cast<int>(gm->i_Book_MainCircuitEventEndings.size());
    branchEndIndex = mainEndIndex + static_cast<int>(gm->i_Book_BranchEventEndings.size());
    randomEndIndex = branchEndIndex + static_cast<int>(gm->i_Book_OrdinaryRandomEventEndings.size());
    countEndIndex = randomEndIndex + static_cast<int>(gm->i_Book_CountEndings.size());
}

void EndingItem::SetBgSprite(const std::string& address) { SpriteSetter::Set(bgImage.get(), address); }

template <class Book>
void EndingItem::Show(const Book& book, int id, const char* logLine) {
    // Entries are matched by the id in their data, not by their place in the book, and those
    // without data are skipped. Waiting and Unlocked both reveal the ending.
    for (const auto& entry : book) {
        if (!entry.endingData || entry.endingData->id != id) continue;
        if (entry.lockState == LockState::Waiting || entry.lockState == LockState::Unlocked) {
            endingImage->gameObject()->SetActive(true);
            SpriteSetter::Set(endingImage.get(), entry.endingData->imagePath);
            SpriteSetter::Set(bgImage.get(), "Assets/HotUpDate/Sprites/PeopleAndEnding.png");
            nameText->gameObject()->SetActive(true);
            nameText->SetText(entry.endingData->bookText);
            Debug::Log(std::string(logLine) + std::to_string(id));
        } else {
            SetBgSprite("Assets/HotUpDate/Sprites/Ending_BookItem_Unlocked.png");
            // The revealed branch turns both objects on again, since Init can run more than once
            // on the same cell.
            endingImage->gameObject()->SetActive(false);
            nameText->gameObject()->SetActive(false);
        }
    }
}

void EndingItem::Init(int position) {
    if (transform()->childCount() < 2) throw std::runtime_error("an ending cell needs a picture as its child 1");
    endingImage = Ref<Image>(transform()->GetChild(1)->gameObject()->GetComponent<Image>());
    nameText = Ref<Text>(ScreenBinding::Get<Text>(transform(), "Text"));
    bgImage = Ref<Image>(ScreenBinding::Get<Image>(transform(), ""));
    GameManager* gm = GameManager::Instance();
    // Positions start at 1. With totals 4, 7, 12 and 14, position 9 passes the first two tests and
    // becomes id 9 - 7 = 2 of the random book. A position above the last total shows nothing new.
    int g = position;
    if (g <= mainEndIndex) {
        Show(gm->i_Book_MainCircuitEventEndings, g, "----------------------已经解锁了主线结局");
    } else if (g <= branchEndIndex) {
        Show(gm->i_Book_BranchEventEndings, g - mainEndIndex, "----------------------已经解锁了支线结局");
    } else if (g <= randomEndIndex) {
        Show(gm->i_Book_OrdinaryRandomEventEndings, g - branchEndIndex, "----------------------已经解锁了随机结局");
    } else if (g <= countEndIndex) {
        Show(gm->i_Book_CountEndings, g - randomEndIndex, "----------------------已经解锁了数值结局");
    }
}
