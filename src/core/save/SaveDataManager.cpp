#include "core/save/SaveDataManager.h"

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <vector>
#include <utility>

#include "core/save/AllDataJson.h"
#include "core/save/SaveDataError.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/PersistentDataError.h"
#include "engine/scene/Debug.h"

using namespace engine;

SaveRecords& SaveDataManager::Records() {
    SaveRecords* records = recordsSource ? recordsSource() : nullptr;
    if (!records) throw std::logic_error("SaveDataManager: no keeper of the game's records is set (SetRecordsSource)");
    return *records;
}

SaveDataManager::ReadFile SaveDataManager::Read(const std::string& path) {
    ReadFile read;
    read.text = PersistentData::ReadAllText(kFileName);
    std::string_view json = read.text;
    if (json.starts_with(kByteOrderMark)) json.remove_prefix(3);
    read.data = AllDataJson::Read(json, path);
    return read;
}

std::string SaveDataManager::StampOf(const std::string& path) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec) return {};
    auto time = std::filesystem::last_write_time(path, ec);
    if (ec) return {};
    return std::to_string(size) + "@" + std::to_string(time.time_since_epoch().count());
}

void SaveDataManager::ReadAhead() {
    if (readAhead.valid() || !PersistentData::Exists(kFileName)) return;
    readAheadPath = (PersistentData::Folder() / kFileName).string();
    readAheadStamp = StampOf(readAheadPath);
    readAhead = std::async(std::launch::async, [path = readAheadPath] { return Read(path); });
}

void SaveDataManager::InitData() {
    savePath = (PersistentData::Folder() / kFileName).string();
    allData = AllData();
    keepDamagedFile = false;
    lastFileSize = 0;
    playerBaseDataManager = std::make_unique<PlayerBaseDataManager>();
    audioBaseDataManager = std::make_unique<AudioBaseDataManager>();
    playerBaseDataManager->onDataChanged.AddListener([] { SaveDataManager::Instance()->SaveData(); });
    LoadData();
}

void SaveDataManager::LoadData() {
    SaveRecords& records = Records();
    // A read started ahead is used by this load or by none.
    std::future<ReadFile> ahead = std::move(readAhead);
    if (!PersistentData::Exists(kFileName)) {
        playerBaseDataManager->SetData(nullptr);
        audioBaseDataManager->SetData(nullptr);
        records.CreateNewData();
        return;
    }

    std::string text;
    try {
        bool aheadHolds = ahead.valid() && readAheadPath == savePath && !readAheadStamp.empty() &&
                          StampOf(savePath) == readAheadStamp;
        ReadFile read = aheadHolds ? ahead.get() : Read(savePath);
        text = std::move(read.text);
        lastFileSize = text.size();
        allData = std::move(read.data);
    } catch (...) {
        keepDamagedFile = true;
        throw;
    }

    playerBaseDataManager->SetData(allData.playerBaseData);
    audioBaseDataManager->SetData(allData.audioBaseData);

    // The writer always writes all ten lists. Should a file lack one, the game still needs it:
    // that list alone starts anew, as for a new player, and the rest of the progress is kept.
    // The next save writes over the file, so the file as it was is kept beside it first.
    bool anyMissing = !allData.i_Book_Achievements || !allData.i_Book_Characters ||
                      !allData.i_Book_MainCircuitEventEndings || !allData.i_Book_BranchEventEndings ||
                      !allData.i_Book_OrdinaryRandomEventEndings || !allData.i_Book_CountEndings ||
                      !allData.rinkingBaseDatas || !allData.eventCountBaseDatas_1 || !allData.eventCountBaseDatas_2 ||
                      !allData.eventCountBaseDatas_3;
    if (anyMissing) {
        const std::string copy = KeepDamagedCopy(text);
        // The kept lists are still empty at boot: let the keeper build a new player's lists,
        // then take from them only the ones the file lacks.
        records.ClearRecords();
        records.CreateNewData();
        AllData fresh;
        records.WriteRecords(fresh);
        auto fill = [&](auto& list, auto& freshList, const char* name) {
            if (list) return;
            Debug::LogError(savePath + ": the save holds no list " + name +
                            "; it starts anew, all its entries locked; the file as it was is kept as " + copy);
            list = std::move(freshList);
        };
        fill(allData.i_Book_Achievements, fresh.i_Book_Achievements, "i_Book_Achievements");
        fill(allData.i_Book_Characters, fresh.i_Book_Characters, "i_Book_Characters");
        fill(allData.i_Book_MainCircuitEventEndings, fresh.i_Book_MainCircuitEventEndings,
             "i_Book_MainCircuitEventEndings");
        fill(allData.i_Book_BranchEventEndings, fresh.i_Book_BranchEventEndings, "i_Book_BranchEventEndings");
        fill(allData.i_Book_OrdinaryRandomEventEndings, fresh.i_Book_OrdinaryRandomEventEndings,
             "i_Book_OrdinaryRandomEventEndings");
        fill(allData.i_Book_CountEndings, fresh.i_Book_CountEndings, "i_Book_CountEndings");
        fill(allData.rinkingBaseDatas, fresh.rinkingBaseDatas, "rinkingBaseDatas");
        fill(allData.eventCountBaseDatas_1, fresh.eventCountBaseDatas_1, "eventCountBaseDatas_1");
        fill(allData.eventCountBaseDatas_2, fresh.eventCountBaseDatas_2, "eventCountBaseDatas_2");
        fill(allData.eventCountBaseDatas_3, fresh.eventCountBaseDatas_3, "eventCountBaseDatas_3");
    }

    // The keeper takes the lists the reader built; allData gets them back at the next save.
    records.TakeRecords(allData);
}

bool SaveDataManager::BuffGuidePending() const {
    AllData now;
    Records().WriteRecords(now);
    return now.isCoure_2;
}

std::string SaveDataManager::KeepDamagedCopy(const std::string& bytes) {
    // "SaveData.json.damaged-20261230-101500", in local time; a second one within the same
    // second gets "-2", "-3", ...
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string name = std::string(kFileName) + ".damaged-" + stamp;
    for (int n = 2; PersistentData::Exists(name); ++n) {
        name = std::string(kFileName) + ".damaged-" + stamp + "-" + std::to_string(n);
    }
    try {
        PersistentData::WriteAllText(name, bytes);
    } catch (const std::exception& e) {
        // Without a copy the file must not be written over at all.
        keepDamagedFile = true;
        throw SaveDataError(savePath + ": the save could not be read whole and no copy of it could be kept (" +
                            e.what() + "); it is left as it is");
    }
    return PersistentData::PathOf(name).string();
}

std::string SaveDataManager::FailureReason(const std::exception& error) {
    if (dynamic_cast<const SaveDataError*>(&error)) return "存档已损坏，保持原样";
    const auto* disk = dynamic_cast<const PersistentDataError*>(&error);
    switch (disk ? disk->code() : 0) {
    case EACCES:
    case EPERM: return "存档文件夹拒绝写入";
    case EROFS: return "存档所在的磁盘只读";
    case ENOSPC:
    case EDQUOT: return "磁盘已满";
    case EIO: return "磁盘读写出错";
    default: return "写入存档失败";
    }
}

void SaveDataManager::SaveData() {
    if (!playerBaseDataManager || !audioBaseDataManager) {
        throw std::logic_error("SaveData before InitData: there is no save data to write");
    }
    if (keepDamagedFile) {
        throw SaveDataError("not writing " + savePath +
                            ": the file could not be read at start-up and is kept as it is, so that the progress "
                            "in it is not lost");
    }
    allData.playerBaseData = playerBaseDataManager->GetPlayerBaseData();
    allData.audioBaseData = audioBaseDataManager->GetAudioBaseData();

    Records().WriteRecords(allData);

    // The file is written whole, one string: room for a save a little larger than the last.
    std::string bytes;
    bytes.reserve(lastFileSize + lastFileSize / 8 + 4096);
    bytes = kByteOrderMark;
    AllDataJson::Append(allData, bytes);
    PersistentData::WriteAllText(kFileName, bytes);
    lastFileSize = bytes.size();
}
