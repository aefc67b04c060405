#pragma once

#include <functional>
#include <future>
#include <exception>
#include <memory>
#include <string>

#include "core/save/AllData.h"
#include "core/save/AudioBaseDataManager.h"
#include "core/save/PlayerBaseDataManager.h"
#include "core/save/SaveRecords.h"
#include "core/base/Singleton.h"

// The player's lasting progress in "SaveData.json" of the persistent-data folder: read once at
// boot into the holders and the game's records (or new data made when there is no file) and
// written whole whenever asked. The records come from the holder that SetRecordsSource names. The file is UTF-8 with a byte-order mark followed by one compact ASCII JSON
// text of AllData (see AllDataJson). A run in progress is never saved.
//
// A save file that cannot be read or parsed stops InitData with the error (PersistentDataError
// or SaveDataError, naming the file and the place) and is kept exactly as it is: from then on
// SaveData refuses to write, so the player's progress is never replaced by new data. Every write
// replaces the file atomically (PersistentData).
class SaveDataManager : public Singleton<SaveDataManager> {
public:
    static constexpr const char* kFileName = "SaveData.json";
    static constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

    std::unique_ptr<PlayerBaseDataManager> playerBaseDataManager;
    std::unique_ptr<AudioBaseDataManager> audioBaseDataManager;

    // Names the keeper of the records besides the two holders (the game manager): `source` is
    // asked for it at each load and save. Set once by the game before the boot; kept across
    // ResetInstanceForTests.
    static void SetRecordsSource(std::function<SaveRecords*()> source) { recordsSource = std::move(source); }

    // Starts reading and parsing the save file on a worker thread, for a boot that has other
    // work before it comes to InitData (the window being made). The next LoadData takes the
    // result, or the error, as if it had read the file itself then; should the file have
    // changed in between, it reads it again.
    void ReadAhead();
    // Boot step: the save path, an empty AllData, the two holders (SaveData hooked to the
    // player holder's changes), then LoadData.
    void InitData();
    // The file into the holders and the records, or new data when there is no file. A
    // list that a readable file lacks (or holds as null) is made anew as for a new player, with
    // an error line naming the file and the list, instead of leaving the game without it; as the
    // next save writes over the file, the file as it was is first kept beside it as
    // "SaveData.json.damaged-YYYYMMDD-HHMMSS", and the error line names that copy. When no copy
    // can be made, the load fails as for a damaged file (the file is never written over).
    void LoadData();
    // Fills AllData from the holders and the records and writes the file. Throws the
    // platform's error when the file cannot be written (the old file then stays as it was), and
    // SaveDataError when the file was found damaged at boot.
    void SaveData();

    // Why a save failed, in a few words for the player (Chinese), from the error SaveData threw.
    static std::string FailureReason(const std::exception& error);

    // Whether the buy-buff guide is still to be shown, as the records hold it now.
    bool BuffGuidePending() const;

    // The persistent-data folder + "/SaveData.json"; empty before InitData.
    const std::string& SavePath() const { return savePath; }

private:
    friend class Singleton<SaveDataManager>;
    SaveDataManager() = default;

    // The keeper of the records; throws when no source is set.
    static SaveRecords& Records();
    static inline std::function<SaveRecords*()> recordsSource;
    // Writes `bytes` (the file as read) beside the save under a name that says when and why;
    // returns the copy's path.
    std::string KeepDamagedCopy(const std::string& bytes);

    // The file as read, and what was read from it (or the error, rethrown by get()).
    struct ReadFile {
        std::string text;
        AllData data;
    };
    static ReadFile Read(const std::string& path);

    AllData allData;
    std::string savePath;
    // What ReadAhead started, the path it reads, and the file's size and time then (a file
    // changed since is read again).
    std::future<ReadFile> readAhead;
    std::string readAheadPath;
    std::string readAheadStamp;
    static std::string StampOf(const std::string& path);
    // Set when the file on disk could not be read at boot: it must not be overwritten.
    bool keepDamagedFile = false;
    // The size of the file as last read or written, to reserve the next write's text.
    size_t lastFileSize = 0;
};
