/*
 * Puts the permission question together from OverlayWidgets pieces and turns a press on either
 * button into a PermissionAnswer for the caller's handler. Nothing here closes the dialog or
 * remembers the answer.
 */
#include "engine/platform/PermissionDialog.h"

#include "engine/platform/OverlayWidgets.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {
// A phone's own dialog look, apart from the game's palette: white, dark grey text, blue actions.
constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Color kBox = Color::FromHex(0xFFFFFF);
constexpr Color kText = Color::FromHex(0x202124);
constexpr Color kAction = Color::FromHex(0x1A73E8);
constexpr Color kButton = Color::FromHex(0xF1F3F4);
} // namespace

GameObject* PermissionDialog::Build(std::function<void(PermissionAnswer)> onAnswer) {
    GameObject* root = OverlayWidgets::Canvas("PermissionDialog", kSortingOrder);
    OverlayWidgets::Cover(root, "Dim", kDim, 2000.0f);
    Image* box = OverlayWidgets::Panel(root, "Box", kBox, {0.0f, 0.0f}, {880.0f, 520.0f});
    OverlayWidgets::Label(box->gameObject(), "Question", kQuestion, 44, kText, {0.0f, 90.0f}, {780.0f, 220.0f});
    // The buttons mirror each other about the box's centre: at x = 200 and 340 wide, this one
    // spans 30 to 370, which leaves 60 units between the two and 70 to the box's edge.
    Button* allow = OverlayWidgets::MakeButton(box->gameObject(), "AllowButton", "允许", 40, kButton, kAction,
                                               {200.0f, -150.0f}, {340.0f, 120.0f});
    Button* deny = OverlayWidgets::MakeButton(box->gameObject(), "DenyButton", "拒绝", 40, kButton, kAction,
                                              {-200.0f, -150.0f}, {340.0f, 120.0f});
    // Each listener holds its own copy of the handler, which therefore outlives this call.
    allow->onClick.AddListener([onAnswer] { onAnswer(PermissionAnswer::Grant); });
    deny->onClick.AddListener([onAnswer] { onAnswer(PermissionAnswer::Deny); });
    return root;
}

} // namespace engine
