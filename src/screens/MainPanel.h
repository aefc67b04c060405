#pragma once

#include "core/base/BasePanel.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace engine {
class Button;
class Image;
class Text;
class Toggle;
class ToggleGroup;
} // namespace engine

// The start screen: the start button, the collection-book button with its marker for new
// entries, the course selector (courses 2 and 3 open once 90% of the previous course's events
// have been seen), a one-time intro overlay and an advertisement frame.
class MainPanel : public BasePanel {
public:
    void ShowPanel(const PanelParam* param = nullptr) override;
    void OnInit() override;

    void OnCourseToggleChanged(engine::Toggle* toggle);

private:
    void StartGame();
    void OpenHandBook();
    void OnAdvertisingYes();
    void OnAdvertisingNo();
    void CloseStartPanel();
    void UpdataCourseToggles();
    void ShowStartPanelOnce();
    void HideCourse2LockText();
    void HideCourse3LockText();
    void FlashLockText(engine::Text* text, void (MainPanel::*onDone)());

    engine::Ref<engine::Button> gameStartButton;
    engine::Ref<engine::Button> handBookButton;
    engine::Ref<engine::Image> handBookTipIcon;
    engine::Ref<engine::Transform> advertisingFrame;
    engine::Ref<engine::Button> adYesButton;
    engine::Ref<engine::Button> adNoButton;
    engine::Ref<engine::ToggleGroup> courseToggleGroup;
    engine::Ref<engine::Toggle> course1Toggle;
    engine::Ref<engine::Toggle> course2Toggle;
    engine::Ref<engine::Toggle> course3Toggle;
    engine::Ref<engine::Text> course2LockText;
    engine::Ref<engine::Text> course3LockText;
    engine::Ref<engine::Transform> startPanel;
};
