/*
 * Builds a full-screen advertisement from canvas widgets and runs its countdown on game time.
 * Build wires the objects, stores the caller's hooks and sets the starting state; Update then
 * takes frame time off until nothing is left, unlocks the close button and fires countdownEnded.
 * Clicks are only passed on to the hooks: nothing here takes the overlay down, so the handler of
 * closeClicked has to destroy the root object.
 */
#include "engine/platform/RewardedAdOverlay.h"

#include "engine/platform/OverlayWidgets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>

namespace engine {

namespace {
constexpr Color kPanel = Color::FromHex(0x111111);
constexpr Color kScreen = Color::FromHex(0x2A2522);
constexpr Color kGold = Color::FromHex(0xC8A25A);
constexpr Color kText = Color::FromHex(0xF2E8D5);
constexpr Color kDisabled = Color::FromHex(0x6A6A6A);
constexpr Color kButton = Color::FromHex(0x333333);
} // namespace

RewardedAdOverlay* RewardedAdOverlay::Build(double seconds, bool closableAtOnce, Hooks hooks) {
    GameObject* root = OverlayWidgets::Canvas("RewardedAdOverlay", kSortingOrder);
    auto* overlay = root->AddComponent<RewardedAdOverlay>();
    overlay->hooks_ = std::move(hooks);

    GameObject* panel = OverlayWidgets::Cover(root, "Panel", kPanel, 2000.0f)->gameObject();
    OverlayWidgets::Label(panel, "Title", kTitle, 64, kGold, {0.0f, 700.0f}, {900.0f, 120.0f});
    Image* screen = OverlayWidgets::Panel(panel, "Picture", kScreen, {0.0f, 80.0f}, {960.0f, 960.0f});
    OverlayWidgets::Label(screen->gameObject(), "Caption", "广告", 48, kText, {0.0f, 0.0f}, {600.0f, 120.0f});
    overlay->countdown_ = OverlayWidgets::Label(panel, "Countdown", "", 40, kText, {0.0f, -520.0f}, {900.0f, 80.0f});
    Button* close =
        OverlayWidgets::MakeButton(panel, "CloseButton", "关闭", 40, kButton, kText, {380.0f, 820.0f}, {220.0f, 96.0f});
    overlay->close_ = close;
    overlay->closeLabel_ = close->gameObject()->transform()->Find("Text")->gameObject()->GetComponent<Text>();
    Button* bar = OverlayWidgets::MakeButton(panel, "BarButton", "了解详情", 40, kGold, kPanel, {0.0f, -700.0f},
                                             {600.0f, 110.0f});

    // The listeners reach the component through a Ref that is tested on every click, instead of a
    // raw pointer that could dangle.
    Ref<RewardedAdOverlay> self(overlay);
    close->onClick.AddListener([self] {
        if (RewardedAdOverlay* o = self.get(); o && o->hooks_.closeClicked) o->hooks_.closeClicked();
    });
    bar->onClick.AddListener([self] {
        if (RewardedAdOverlay* o = self.get(); o && o->hooks_.barClicked) o->hooks_.barClicked();
    });

    // These fields and SetClosable come before ShowRemaining, which chooses its text from
    // counting_ and, with no countdown, from closable().
    overlay->remaining_ = closableAtOnce ? 0.0 : seconds;
    overlay->counting_ = !closableAtOnce;
    overlay->SetClosable(closableAtOnce);
    overlay->ShowRemaining();
    return overlay;
}

// The button's own interactable flag is the only record of this state; a missing button counts as
// not closable.
bool RewardedAdOverlay::closable() const { return close_ && close_->interactable(); }

void RewardedAdOverlay::SetClosable(bool value) {
    if (Button* b = close_.get()) b->SetInteractable(value);
    if (Text* t = closeLabel_.get()) t->SetColor(value ? kText : kDisabled);
}

void RewardedAdOverlay::ShowRemaining() {
    Text* t = countdown_.get();
    if (!t) return;
    if (counting_) {
        // Rounds up, so 2.4 seconds left reads 3. The 1e-9 absorbs the error of repeated
        // subtraction: 2.0000000001 reads 2, not 3.
        t->SetText(std::to_string(static_cast<int>(std::ceil(remaining_ - 1e-9))) + " 秒后可关闭");
    } else {
        t->SetText(closable() ? "可以关闭" : "");
    }
}

void RewardedAdOverlay::Update() {
    if (!counting_) return;
    remaining_ -= Time::deltaTime();
    if (remaining_ > 1e-9) {
        ShowRemaining();
        return;
    }
    // A frame longer than the rest must not leave a negative time: 0.01 left minus 0.02 becomes 0.
    // With counting_ false, later updates return at the top, so the hook fires once per countdown;
    // it runs last and finds the button already unlocked.
    remaining_ = 0.0;
    counting_ = false;
    SetClosable(true);
    ShowRemaining();
    if (hooks_.countdownEnded) hooks_.countdownEnded();
}

} // namespace engine
