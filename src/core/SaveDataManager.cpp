/*
 * Moves the player's progress between the save file and the objects that own it while the game
 * runs. InitData creates the two record holders and then loads; LoadData passes the parsed records
 * to them and the lists and flags to GameManager. From then on allData is only a staging copy,
 * which SaveData refills from those owners before writing it out. A change the player holder
 * reports triggers a save. A failed load sets keepDamagedFile, which blocks saving until InitData
 * runs again.
 */
#include "core/SaveDataManager.h"

#include <string_view>
#include <utility>

#include "core/AllDataJson.h"
#include "core/SaveDataError.h"
#include "engine/platform/PersistentData.h"
#include "engine/scene/Debug.h"
#include "play/GameManager.h"

using namespace engine;

// The holders must exist before LoadData, which hands them their records, and the flag must be
// cleared before it, because LoadData sets it when reading fails.
void SaveDataManager::InitData() {
    savePath = (PersistentData::Folder() / kFileName).string();
    allData = AllData();
    keepDamagedFile = false;
    playerBaseDataManager = std::make_unique<PlayerBaseDataManager>();
    audioBaseDataManager = std::make_unique<AudioBaseDataManager>();
    // AddGlods and a successful TrySpendGlods end up here, so one balance change writes the whole
    // save, lists included.
    playerBaseDataManager->onDataChanged.AddListener([] { SaveDataManager::Instance()->SaveData(); });
    LoadData();
}

void SaveDataManager::LoadData() {
    GameManager* gm = GameManager::Instance();
    if (!PersistentData::Exists(kFileName)) {
        // A null record makes the player holder build its defaults. allData stays empty on this
        // path until the first SaveData fills it.
        playerBaseDataManager->SetData(nullptr);
        audioBaseDataManager->SetData(nullptr);
        gm->CreateNewData();
        return;
    }

    try {
        std::string text = PersistentData::ReadAllText(kFileName);
        std::string_view json = text;
        // SaveData puts these three bytes in front of the text, and the JSON reader gets the text
        // without them; a file that lacks them reads the same way.
        if (json.starts_with(kByteOrderMark)) json.remove_prefix(3);
        allData = AllDataJson::Read(json, savePath);
    } catch (...) {
        // Covers a failed read as well as bad JSON. The flag outlives the exception, so a caller
        // that catches it and carries on cannot overwrite the file through SaveData.
        keepDamagedFile = true;
        throw;
    }

    playerBaseDataManager->SetData(allData.playerBaseData);
    audioBaseDataManager->SetData(allData.audioBaseData);

    // The writer always writes all ten lists. Should a file lack one, the game still needs it:
    // that list alone starts anew, as for a new player, and the rest of the progress is kept.
    bool anyMissing = !allData.i_Book_Achievements || !allData.i_Book_Characters ||
                      !allData.i_Book_MainCircuitEventEndings || !allData.i_Book_BranchEventEndings ||
                      !allData.i_Book_OrdinaryRandomEventEndings || !allData.i_Book_CountEndings ||
                      !allData.rinkingBaseDatas || !allData.eventCountBaseDatas_1 || !allData.eventCountBaseDatas_2 ||
                      !allData.eventCountBaseDatas_3;
    if (anyMissing) {
        // The game manager's lists are still empty at boot: let it build a new player's lists,
        // then take from them only the ones the file lacks.
        gm->i_Book_Achievements.clear();
        gm->i_Book_Characters.clear();
        gm->i_Book_MainCircuitEventEndings.clear();
        gm->i_Book_BranchEventEndings.clear();
        gm->i_Book_OrdinaryRandomEventEndings.clear();
        gm->i_Book_CountEndings.clear();
        gm->rinkingBaseDatas.clear();
        gm->eventCountBaseDatas_1.clear();
        gm->eventCountBaseDatas_2.clear();
        gm->eventCountBaseDatas_3.clear();
        gm->CreateNewData();
        // Leaves a list the file holds untouched. If only rinkingBaseDatas is absent, nine calls
        // return at once and one logs and takes the new list. Afterwards all ten hold a value,
        // which the dereferences passed to ApplyLoadedData rely on.
        auto fill = [&](auto& list, auto& fresh, const char* name) {
            if (list) return;
            Debug::LogError(savePath + ": the save holds no list " + name + "; it starts anew, all its entries locked");
            list = std::move(fresh);
        };
        fill(allData.i_Book_Achievements, gm->i_Book_Achievements, "i_Book_Achievements");
        fill(allData.i_Book_Characters, gm->i_Book_Characters, "i_Book_Characters");
        fill(allData.i_Book_MainCircuitEventEndings, gm->i_Book_MainCircuitEventEndings,
             "i_Book_MainCircuitEventEndings");
        fill(allData.i_Book_BranchEventEndings, gm->i_Book_BranchEventEndings, "i_Book_BranchEventEndings");
        fill(allData.i_Book_OrdinaryRandomEventEndings, gm->i_Book_OrdinaryRandomEventEndings,
             "i_Book_OrdinaryRandomEventEndings");
        fill(allData.i_Book_CountEndings, gm->i_Book_CountEndings, "i_Book_CountEndings");
        fill(allData.rinkingBaseDatas, gm->rinkingBaseDatas, "rinkingBaseDatas");
        fill(allData.eventCountBaseDatas_1, gm->eventCountBaseDatas_1, "eventCountBaseDatas_1");
        fill(allData.eventCountBaseDatas_2, gm->eventCountBaseDatas_2, "eventCountBaseDatas_2");
        fill(allData.eventCountBaseDatas_3, gm->eventCountBaseDatas_3, "eventCountBaseDatas_3");
    }

    // The game manager takes the lists the reader built; allData gets them back at the next save.
    gm->ApplyLoadedData(std::move(*allData.i_Book_Achievements), std::move(*allData.i_Book_Characters),
                        std::move(*allData.i_Book_MainCircuitEventEndings), std::move(*allData.i_Book_BranchEventEndings),
                        std::move(*allData.i_Book_OrdinaryRandomEventEndings), std::move(*allData.i_Book_CountEndings),
                        std::move(*allData.rinkingBaseDatas), std::move(*allData.eventCountBaseDatas_1),
                        std::move(*allData.eventCountBaseDatas_2), std::move(*allData.eventCountBaseDatas_3),
                        allData.isCoure_1, allData.isCoure_2, allData.isStartPanel);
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
    // After a start without a file, allData has not been given the records the holders created, so
    // they are fetched at each save.
    allData.playerBaseData = playerBaseDataManager->GetPlayerBaseData();
    allData.audioBaseData = audioBaseDataManager->GetAudioBaseData();

    const GameManager* gm = GameManager::Instance();
    // LoadData moved the lists out of allData, so what is left there cannot be written; copying
    // from the game manager also leaves its own lists in use.
    allData.i_Book_Achievements = gm->i_Book_Achievements;
    allData.i_Book_Characters = gm->i_Book_Characters;
    allData.i_Book_MainCircuitEventEndings = gm->i_Book_MainCircuitEventEndings;
    allData.i_Book_BranchEventEndings = gm->i_Book_BranchEventEndings;
    allData.i_Book_OrdinaryRandomEventEndings = gm->i_Book_OrdinaryRandomEventEndings;
    allData.i_Book_CountEndings = gm->i_Book_CountEndings;
    allData.rinkingBaseDatas = gm->rinkingBaseDatas;
    allData.eventCountBaseDatas_1 = gm->eventCountBaseDatas_1;
    allData.eventCountBaseDatas_2 = gm->eventCountBaseDatas_2;
    allData.eventCountBaseDatas_3 = gm->eventCountBaseDatas_3;
    allData.isCoure_1 = gm->isCoure_1;
    allData.isCoure_2 = gm->isCoure_2;
    allData.isStartPanel = gm->isStartPanel;

    PersistentData::WriteAllText(kFileName, std::string(kByteOrderMark) + AllDataJson::Write(allData));
}
