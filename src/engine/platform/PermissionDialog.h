#pragma once

#include "engine/platform/PermissionAnswer.h"

#include <functional>

namespace engine {

class GameObject;

// The system-style permission question over the game: a top-level canvas drawn above every
// other ("PermissionDialog", sorting order kSortingOrder) with a dimmed full-screen panel that
// swallows the pointer, and a white box holding the question and the buttons 允许 (allow) and
// 拒绝 (refuse):
//   PermissionDialog/Dim
//   PermissionDialog/Box/Question
//   PermissionDialog/Box/AllowButton, PermissionDialog/Box/DenyButton (each with a Text child)
class PermissionDialog {
public:
    static constexpr int kSortingOrder = 32000;
    static constexpr const char* kQuestion = "是否允许访问设备上的存储空间？";

    // Builds the dialog; a button press calls `onAnswer` (Grant or Deny). The caller destroys
    // the returned object when the question is over.
    static GameObject* Build(std::function<void(PermissionAnswer)> onAnswer);
};

} // namespace engine
