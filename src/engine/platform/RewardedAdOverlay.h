#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <functional>

namespace engine {

class Button;
class GameObject;
class Text;

// The full-screen "advertisement" of a shown rewarded video: a dark panel over the whole game
// (it swallows the pointer), the title 赞助影像, a picture area, a countdown of game time, a
// close button 关闭 that can be pressed once the countdown is over, and a bar button 了解详情.
// Objects, for scripts:
//   RewardedAdOverlay/Panel/CloseButton, RewardedAdOverlay/Panel/BarButton,
//   RewardedAdOverlay/Panel/Countdown, RewardedAdOverlay/Panel/Title
// The component sits on the root and calls back the video that built it.
class RewardedAdOverlay : public Component {
public:
    static constexpr int kSortingOrder = 31000;
    static constexpr const char* kTitle = "赞助影像";

    struct Hooks {
        std::function<void()> countdownEnded;
        std::function<void()> closeClicked;
        std::function<void()> barClicked;
    };

    // Builds the overlay. With `closableAtOnce` the close button works from the start and no
    // countdown is shown.
    static RewardedAdOverlay* Build(double seconds, bool closableAtOnce, Hooks hooks);

    void Update() override;

    double remainingSeconds() const { return remaining_; }
    bool closable() const;
    Button* closeButton() const { return close_.get(); }

private:
    void SetClosable(bool value);
    void ShowRemaining();

    double remaining_ = 0.0;
    bool counting_ = false;
    Hooks hooks_;
    Ref<Text> countdown_;
    Ref<Button> close_;
    Ref<Text> closeLabel_;
};

} // namespace engine
