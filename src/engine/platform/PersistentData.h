#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// The player's own files, in the per-user data folder: --data-dir when given, else
// $XDG_DATA_HOME/<app name>, else ~/.local/share/<app name>. The folder is made on the first write.
//
// Files are named relative to the folder ("SaveData.json"); a name that is empty, absolute,
// holds a ".." part or a NUL byte is refused with std::invalid_argument and opens no file.
// Reads and writes move bytes unchanged (a byte-order mark is the caller's business); lines end
// with "\n" when written and with "\n", "\r\n" or "\r" when read.
//
// Every write replaces the file whole and safely: the bytes go to a temporary file in the same
// folder, which is flushed to the disk and then renamed over the old file, so a crash or a full
// disk leaves either the old file or the new one, never a mixture. A failed read or write throws
// PersistentDataError; after a failed write the old file is as it was and no temporary is left
// (the temporary keeps the old file's access rights, and the folder is flushed after the rename:
// a failure of either is a failed write too).
class PersistentData {
public:
    // The name of the game's folder under the user's data folder, set once at start.
    static void SetAppName(const std::string& name);
    static const std::string& AppName();

    static std::filesystem::path Folder();
    // Overrides the folder (--data-dir); an empty path goes back to the default one.
    static void SetFolder(const std::filesystem::path& folder);
    // The default folder for this user, from the environment.
    static std::filesystem::path DefaultFolder();

    static bool IsSafeName(const std::string& name);
    // The full path of a file of the folder.
    static std::filesystem::path PathOf(const std::string& name);

    static bool Exists(const std::string& name);
    // Makes the file exist with no content (an existing file is emptied).
    static void CreateEmpty(const std::string& name);
    static std::string ReadAllText(const std::string& name);
    // The lines without their line ends; a final line end starts no extra empty line.
    static std::vector<std::string> ReadAllLines(const std::string& name);
    static void WriteAllText(const std::string& name, const std::string& text);
    // Each line followed by "\n".
    static void WriteAllLines(const std::string& name, const std::vector<std::string>& lines);

    // Removes the temporary files that writes of earlier processes left in the folder when they
    // were killed in the middle (".NAME.tmp-PID-XXXXXX"); those of live processes stay. Returns
    // how many were removed; throws PersistentDataError when one cannot be removed.
    static int RemoveStaleTemporaries();

    // Tests: a hook asked before each step of a write; returning true makes that step fail as if
    // the disk had refused it (a failed Write step has already written part of the bytes; a
    // failed FlushFolder comes after the rename, so the new file is in place yet the write is
    // reported as failed).
    enum class WriteStep { CreateTemporary, Permissions, Write, Flush, Rename, FlushFolder };
    static void SetFaultHook(std::function<bool(WriteStep)> hook);
};

} // namespace engine
