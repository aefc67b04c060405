#pragma once

#include "core/base/BasePanel.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

// The hub of the three collection books: one slot per book with its progress and a marker for
// entries not yet looked at.
class I_BookPanel : public BasePanel {
public:
    void ShowPanel(const PanelParam* param = nullptr) override;
    void OnInit() override;

private:
    struct Slot {
        engine::Ref<engine::Transform> slot;
        engine::Ref<engine::Image> tipIcon;
        engine::Ref<engine::Text> countText;
        engine::Ref<engine::Image> progress;
    };
    void BindSlot(Slot& slot, const std::string& path, void (I_BookPanel::*open)());
    void UpdataBookSlots();
    void OpenAchBook();
    void OpenPeopleBook();
    void OpenEndingBook();
    void BackToMain();

    engine::Ref<engine::Button> closeButton;
    Slot peopleBook;
    Slot endingBook;
    Slot achBook;
};
