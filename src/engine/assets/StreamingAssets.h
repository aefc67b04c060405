#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The streaming-assets folder: "StreamingAssets" under the assets root, next to Assets/. It
// holds files that are read as they stand (bundle files and their configurations) rather
// than by asset address.
//
// A file of the folder is named by a location: either a name relative to the folder
// ("HotUpDate/cards.bundle") or that name written after the folder's path
// (Path() + "/HotUpDate/cards.bundle"). A name is '/'-separated parts, none of them empty,
// "." or "..", with no backslash and no NUL byte. Every other location is refused and opens no
// file: any other absolute path, a name that climbs out with "..", and a name whose real file
// (after following links) lies outside the folder.
class StreamingAssets {
public:
    static constexpr const char* kFolderName = "StreamingAssets";

    // The folder, under AssetAddress::Root().
    static std::filesystem::path Folder();
    // The folder's path as text with '/' separators, the prefix of the long form of a location.
    static std::string Path();

    // True for a name of the form above (a check of the text alone; the file may not exist).
    static bool IsSafeName(const std::string& name);

    // What a location names.
    struct Lookup {
        enum class Status { Found, Refused, Missing };
        Status status = Status::Missing;
        std::filesystem::path file; // the real file, when Found
        std::string reason; // why it was refused or not found, for messages
    };
    // Finds the regular file a location names. Refused: the location is not of the forms
    // above, or its real file lies outside the folder. Missing: nothing, or no regular file,
    // is there.
    static Lookup Find(const std::string& location);
    // The file of a location, or nothing when it is refused or missing.
    static std::optional<std::filesystem::path> Resolve(const std::string& location);
};

} // namespace engine
