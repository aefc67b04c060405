#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Maps asset addresses to files. An address is a relative path under the assets root
// ("Assets/HotUpDate/UI/Card.prefab"); one that would leave the root (absolute, "..", a link
// pointing outside) resolves to nothing and opens no file.
class AssetAddress {
public:
    // The folder that holds Assets/ (the --assets option); the working folder by default.
    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& Root();
    // The file of an address, or nothing when the address is unsafe or names no regular file.
    static std::optional<std::filesystem::path> Resolve(const std::string& address);
    // The simple name of an address: "Assets/HotUpDate/UI/Card.prefab" -> "Card".
    static std::string NameOf(const std::string& address);
};

} // namespace engine
