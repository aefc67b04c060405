#pragma once

#include "screens/BookPanelBase.h"

// The achievement book: one list item per achievement, opened at the first new one.
class Ach_BookPanel : public BookPanelBase {
public:
    Ach_BookPanel();
    void ShowPanel(const PanelParam* param = nullptr) override;
    void OnInit() override;

private:
    engine::GameObject* GetListItem(engine::ListView& list, int index);
    void OnAdvertisingYes();
    void OnAdvertisingNo();

    engine::Ref<engine::Transform> advertisingFrame;
    engine::Ref<engine::Button> adYesButton;
    engine::Ref<engine::Button> adNoButton;
};
