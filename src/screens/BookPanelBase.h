#pragma once

#include "core/base/BasePanel.h"
#include "core/base/PanelType.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/ListView.h"

#include <functional>

namespace engine {
class Button;
} // namespace engine

// What the three book screens share: the scrolling list under "BG/View/Scroll View", the close
// button "BG/Image/CloseButton" that goes back to the book hub, and rows of cells filled with
// the entries of the book.
class BookPanelBase : public BasePanel {
protected:
    explicit BookPanelBase(PanelType ownType) : ownType_(ownType) {}

    // Binds the list with `count` items drawn by `provider`, and the close button.
    void BindListAndClose(int count, std::function<engine::GameObject*(engine::ListView&, int)> provider);
    // Closes this book and opens the hub, with the button's sound.
    void BackToIBook();

    // A row item of the template `slot` whose cells (its children, at most `perRow`) show the
    // entries row * perRow + 1 onward while there are `total` of them; the rest are hidden.
    template <class Cell>
    static engine::GameObject* FillRow(engine::ListView& list, const char* slot, int row, int perRow, int total);

    engine::Ref<engine::ListView> listView;
    engine::Ref<engine::Button> closeButton;

private:
    PanelType ownType_;
};

template <class Cell>
engine::GameObject* BookPanelBase::FillRow(engine::ListView& list, const char* slot, int row, int perRow, int total) {
    if (row < 0) return nullptr;
    engine::GameObject* item = list.GetNewItem(slot);
    for (int c = 0; c < perRow && c < item->transform()->childCount(); ++c) {
        engine::GameObject* cell = item->transform()->GetChild(c)->gameObject();
        const int entry = row * perRow + c;
        cell->SetActive(entry < total);
        if (entry < total) cell->GetComponent<Cell>()->Init(entry + 1);
    }
    return item;
}
