#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The player's answer to a permission question.
enum class PermissionAnswer {
    Grant, // allowed
    Deny, // refused; the next request asks again
    Never, // refused, and not to be asked again
};

// "grant", "deny", "never" (the words of the script's `permission` action); nullopt otherwise.
inline std::optional<PermissionAnswer> PermissionAnswerFromWord(std::string_view word) {
    if (word == "grant") return PermissionAnswer::Grant;
    if (word == "deny") return PermissionAnswer::Deny;
    if (word == "never") return PermissionAnswer::Never;
    return std::nullopt;
}

} // namespace engine
