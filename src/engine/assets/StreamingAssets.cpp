/*
 * Turns a location text into a real file under one folder, in two stages. The text alone is
 * checked first, so a bad name is refused before the disk is touched; then links are resolved and
 * the real path is compared with the folder's own real path. No state is kept, so each call looks
 * at the disk again.
 */
#include "engine/assets/StreamingAssets.h"

#include "engine/assets/AssetAddress.h"

#include <algorithm>

namespace engine {

namespace fs = std::filesystem;

fs::path StreamingAssets::Folder() { return AssetAddress::Root() / kFolderName; }

std::string StreamingAssets::Path() { return Folder().generic_string(); }

// Checks the name part by part. A leading, doubled or trailing slash yields an empty part, so
// "/a", "a//b" and "a/" all fail.
bool StreamingAssets::IsSafeName(const std::string& name) {
    if (name.empty() || name.find('\0') != std::string::npos || name.find('\\') != std::string::npos) return false;
    size_t start = 0;
    while (true) {
        size_t end = name.find('/', start);
        std::string part = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

StreamingAssets::Lookup StreamingAssets::Find(const std::string& location) {
    Lookup out;
    std::string name = location;
    const std::string prefix = Path() + "/";
    if (location.compare(0, prefix.size(), prefix) == 0) name = location.substr(prefix.size());
    if (!IsSafeName(name)) {
        out.status = Lookup::Status::Refused;
        out.reason = "\"" + location + "\" is not a file name inside " + Path();
        return out;
    }
    std::error_code ec;
    fs::path folder = fs::canonical(Folder(), ec);
    if (ec) {
        out.reason = "there is no folder " + Path();
        return out;
    }
    fs::path full = fs::canonical(folder / name, ec);
    if (ec) {
        out.reason = "there is no file \"" + name + "\" in " + Path();
        return out;
    }
    // A link inside the folder may point anywhere: the real file must lie under the folder.
    auto [folderEnd, fullIt] = std::mismatch(folder.begin(), folder.end(), full.begin(), full.end());
    // The paths are compared by whole parts, not by characters: with the folder /r/S, the file
    // /r/S2/x stops at S against S2 and is refused. A link back to the folder itself uses up both
    // paths and is refused too.
    if (folderEnd != folder.end() || fullIt == full.end()) {
        out.status = Lookup::Status::Refused;
        out.reason = "\"" + name + "\" leads out of " + Path();
        return out;
    }
    if (!fs::is_regular_file(full, ec)) {
        out.reason = "\"" + name + "\" in " + Path() + " is not a file";
        return out;
    }
    out.status = Lookup::Status::Found;
    out.file = full;
    return out;
}

std::optional<fs::path> StreamingAssets::Resolve(const std::string& location) {
    Lookup found = Find(location);
    if (found.status != Lookup::Status::Found) return std::nullopt;
    return found.file;
}

} // namespace engine
