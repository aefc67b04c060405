/*
 * Turns relative addresses into real files under one process-wide root path, which SetRoot
 * replaces and Resolve reads. Resolve first refuses an address by its text alone, then follows
 * links and checks the real path.
 */
#include "engine/assets/AssetAddress.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
fs::path& RootPath() {
    static fs::path root = fs::current_path();
    return root;
}
} // namespace

void AssetAddress::SetRoot(const fs::path& root) {
    std::error_code ec;
    // Links in the root are followed here because Resolve compares it with a canonical path; a
    // root spelled through a link would match no file.
    fs::path canonical = fs::weakly_canonical(fs::absolute(root), ec);
    RootPath() = ec ? fs::absolute(root) : canonical;
}

const fs::path& AssetAddress::Root() { return RootPath(); }

std::optional<fs::path> AssetAddress::Resolve(const std::string& address) {
    if (address.empty() || address.find('\0') != std::string::npos || address.find('\\') != std::string::npos) {
        return std::nullopt;
    }
    fs::path rel(address);
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return std::nullopt;
    for (const auto& part : rel) {
        if (part == "..") return std::nullopt;
    }
    std::error_code ec;
    fs::path full = fs::canonical(RootPath() / rel, ec);
    if (ec) return std::nullopt;
    // A link inside the tree may still point elsewhere: the real file must lie under the root.
    auto [rootEnd, fullIt] = std::mismatch(RootPath().begin(), RootPath().end(), full.begin(), full.end());
    // Whole path parts are compared, so a root /data/app does not take in /data/apple/x.
    if (rootEnd != RootPath().end()) return std::nullopt;
    if (!fs::is_regular_file(full, ec)) return std::nullopt;
    return full;
}

std::string AssetAddress::NameOf(const std::string& address) { return fs::path(address).stem().string(); }

} // namespace engine
