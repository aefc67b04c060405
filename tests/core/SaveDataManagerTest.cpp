/*
 * Runs the save store against a real folder and compares the bytes on disk with the progress in
 * memory. InitData fills the game and the record holders from SaveData.json, or from the tables
 * when there is no file, and SaveData writes them back. Progress lives in two singletons, so a
 * restart is played by forgetting both while tables and files stay. InitData has to come before
 * SaveData; when it fails with SaveDataError, later saves are refused too, so that the player's
 * file survives.
 */
#include "core/save/SaveDataError.h"
#include "core/save/SaveDataManager.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/PersistentDataError.h"
#include "play/GameManager.h"
#include "support/GameTestWorld.h"
#include "support/TableLines.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Binary, so the byte order mark and line ends are compared as they are. A file that cannot be
// opened gives an empty string.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Makes the folder first, because SetUp only removes it. The stream is a temporary that closes at
// the end of its statement, so the bytes are in the file before the next call reads it.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

class SaveDataManagerTest : public GameTestWorld {
protected:
    void SetUp() override {
        GameTestWorld::SetUp();
        folder = TestFolder("qm_save_");
        // The folder is removed and not made again, so the first save has to create it.
        fs::remove_all(folder);
        PersistentData::SetFolder(folder);
        // Forgotten after the folder is set, so the store each test gets is made with the new
        // folder in place.
        SaveDataManager::ResetInstanceForTests();
    }
    void TearDown() override {
        SaveDataManager::ResetInstanceForTests();
        // A test that ends early may leave its hook in place, which would make writes fail in the
        // next one.
        PersistentData::SetFaultHook(nullptr);
        PersistentData::SetFolder({});
        fs::remove_all(folder);
        GameTestWorld::TearDown();
    }

    // One row of every book table and events of all three kinds in courses 1 and 2.
    static void FillTables() {
        SetTable(&TableManager::achievementIBookTable,
                 {TableLine(AchievementLine{.id = 1, .conditionType = 7, .conditionValue = 20})});
        SetTable(&TableManager::characterIBookTable, {TableLine(CharacterLine{.id = 2})});
        SetTable(&TableManager::mainCircuitEventEndingTable, {TableLine(StoryEndingLine{.id = 4})});
        SetTable(&TableManager::branchEventEndingTable, {TableLine(StoryEndingLine{.id = 5})});
        SetTable(&TableManager::countEndingTable, {TableLine(CountEndingLine{.id = 6, .condition = 2})});
        // Course 1 ends up with three entries in the order main 10, branch 20, random 31, and
        // course 2 with the single random 30. The tests below rely on these positions and counts.
        SetTable(&TableManager::mainCircuitEventTable, {TableLine(MainEventLine{.id = 10, .course = 1})});
        SetTable(&TableManager::branchEventTable, {TableLine(BranchEventLine{.id = 20, .course = 1})});
        // File order puts course 2 first: the seen lists are per course, kind by kind.
        SetTable(&TableManager::ordinaryRandomEventTable, {TableLine(RandomEventLine{.id = 30, .course = 2}),
                                                           TableLine(RandomEventLine{.id = 31, .course = 1})});
    }

    // A new process: the managers forgotten, the tables and the files kept.
    static void Restart() {
        // A GameManager left alive would still hold the old progress and hide a load that restored
        // nothing.
        GameManager::ResetInstanceForTests();
        SaveDataManager::ResetInstanceForTests();
    }

    static SaveDataManager& Store() { return *SaveDataManager::Instance(); }
    static GameManager& Game() { return *GameManager::Instance(); }
    fs::path SaveFile() const { return folder / "SaveData.json"; }

    fs::path folder;
};

TEST_F(SaveDataManagerTest, FirstStartWritesTheNewPlayerFileByteForByte) {
    FillTables();
    Store().InitData();
    EXPECT_FALSE(fs::exists(SaveFile())) << "loading alone writes nothing";
    EXPECT_EQ(CountLogged("新建数据"), 1);
    Store().SaveData();

    EXPECT_EQ(Store().SavePath(), SaveFile().string());
    std::string expected = ReadBytes(fs::path(QM_SOURCE_DIR) / "tests/core/fixtures/NewPlayerSave.json");
    // ReadBytes gives an empty string for a missing fixture, so without this check a save that was
    // never written would match it.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(ReadBytes(SaveFile()), expected);
}

TEST_F(SaveDataManagerTest, ProgressComesBackAfterARestartAndKeepsBeingMarkedByKindAndId) {
    FillTables();
    Store().InitData();
    // Marking works on the current course, so it is set first; event 31 belongs to course 1.
    Game().course = 1;
    Game().MarkEventSeen(31, CardType::普通随机);
    Game().i_Book_Achievements[0].lockState = LockState::Waiting;
    Game().rinkingBaseDatas.emplace_back(77, "王");
    Game().isCoure_1 = false;
    Game().isStartPanel = true;
    Store().SaveData();
    std::string written = ReadBytes(SaveFile());

    // The tables change after the file was made: old texts stay, a new row gets no entry.
    SetTable(&TableManager::achievementIBookTable,
             {"1,改过的文字,,7,20", TableLine(AchievementLine{.id = 2, .conditionType = 7, .conditionValue = 21})});
    Restart();
    Store().InitData();
    // The one line comes from the first load, as Restart does not clear the log.
    EXPECT_EQ(CountLogged("新建数据"), 1) << "a readable file makes no new data";

    ASSERT_EQ(Game().i_Book_Achievements.size(), 1u);
    EXPECT_EQ(Game().i_Book_Achievements[0].achData->bookText, "成就");
    EXPECT_EQ(Game().i_Book_Achievements[0].lockState, LockState::Waiting);
    ASSERT_EQ(Game().rinkingBaseDatas.size(), 1u);
    EXPECT_EQ(Game().rinkingBaseDatas[0].name, "王");
    EXPECT_FALSE(Game().isCoure_1);
    EXPECT_TRUE(Game().isCoure_2);
    EXPECT_TRUE(Game().isStartPanel);

    auto& course1 = Game().eventCountBaseDatas_1;
    // Main 10, branch 20 and random 31, in that order, so index 2 is the event marked before the
    // restart.
    ASSERT_EQ(course1.size(), 3u);
    EXPECT_EQ(course1[2].lockState, LockState::Unlocked);
    EXPECT_EQ(course1[1].lockState, LockState::None);
    Game().course = 1;
    Game().MarkEventSeen(20, CardType::支线);
    EXPECT_EQ(course1[1].lockState, LockState::Unlocked) << "a branch entry read back is still a branch row";
    // Id 10 exists in this course, but as a main-line row, so kind and id have to match together.
    Game().MarkEventSeen(10, CardType::支线);
    EXPECT_EQ(course1[0].lockState, LockState::None) << "the main-line row is not taken for a branch row";

    // Saving the loaded data unchanged gives the same file.
    course1[1].lockState = LockState::None;
    // The branch mark was just taken back, so the state equals what the file held. The changed
    // table must not show either: neither the new text nor the second row may reach the bytes.
    Store().SaveData();
    EXPECT_EQ(ReadBytes(SaveFile()), written);
}

TEST_F(SaveDataManagerTest, TwoSavesInARowGiveIdenticalFilesAndLeaveNoTemporaryFiles) {
    FillTables();
    Store().InitData();
    Store().SaveData();
    std::string first = ReadBytes(SaveFile());
    Store().SaveData();
    EXPECT_EQ(ReadBytes(SaveFile()), first);
    int entries = 0;
    for (const auto& e : fs::directory_iterator(folder)) {
        ++entries;
        EXPECT_EQ(e.path().filename(), "SaveData.json");
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(SaveDataManagerTest, AbsentOrNullVolumeRecordLoadsTheDefaultVolumes) {
    // Every list is present, though empty, because a missing one would be reported as damage and
    // log an error. Only the volume record differs between the cases.
    const std::string lists =
        R"("i_Book_Achievements":[],"i_Book_Characters":[],"i_Book_MainCircuitEventEndings":[],)"
        R"("i_Book_BranchEventEndings":[],"i_Book_OrdinaryRandomEventEndings":[],"i_Book_CountEndings":[],)"
        R"("rinkingBaseDatas":[],"eventCountBaseDatas_1":[],"eventCountBaseDatas_2":[],"eventCountBaseDatas_3":[])";
    // The first case leaves the key out, the second holds null. The trailing comma belongs to the
    // piece, so both join into valid JSON.
    for (const std::string& audio : {std::string(), std::string(R"("audioBaseData":null,)")}) {
        WriteBytes(SaveFile(), "\xEF\xBB\xBF{" + audio + R"("playerBaseData":{"GlodsNum":9},)" + lists + "}");
        Restart();
        Store().InitData();
        const auto& volume = Store().audioBaseDataManager->GetAudioBaseData();
        ASSERT_TRUE(volume);
        EXPECT_EQ(volume->BgmAudioNum(), 50) << audio;
        EXPECT_EQ(volume->OtherAudioNum(), 100) << audio;
        // Shows that the rest of the file was read, and that the volumes are not defaults from a
        // wholly new start.
        EXPECT_EQ(Store().playerBaseDataManager->GetPlayerBaseData()->GlodsNum(), 9);
        EXPECT_TRUE(ErrorLines().empty());
    }
}

TEST_F(SaveDataManagerTest, FileWithoutByteOrderMarkReadsAlike) {
    FillTables();
    Store().InitData();
    Game().isStartPanel = true;
    Store().SaveData();
    std::string bytes = ReadBytes(SaveFile());
    // Drops the three bytes EF BB BF that the store writes at the start.
    WriteBytes(SaveFile(), bytes.substr(3));
    Restart();
    Store().InitData();
    // New data would have this flag false, so true proves that the file was read.
    EXPECT_TRUE(Game().isStartPanel);
    EXPECT_EQ(Game().eventCountBaseDatas_2.size(), 1u);
}

TEST_F(SaveDataManagerTest, DamagedFileStopsTheLoadNamingTheFileAndPlaceAndIsNeverOverwritten) {
    FillTables();
    struct Case {
        // Columns count from 1 after the byte order mark. The first text has 18 characters and
        // breaks off, so the error is at 19. In the second object the key ends at 12 and the colon
        // is 13, so the wrong value starts at 14. A value of the wrong type is also named by its
        // path from $.
        std::string bytes;
        std::string place;
    } cases[] = {
        {"\xEF\xBB\xBF{\"isCoure_1\":true,", ":1:19: "},
        {"\xEF\xBB\xBF"
         "null",
         ":1:1: at $: "},
        {"\xEF\xBB\xBF{\"isCoure_2\":\"yes\"}", ":1:14: at $.isCoure_2: "},
        {"\xEF\xBB\xBF{\"i_Book_Characters\":[{\"peopleData\":{\"id\":\"2\"}}]}",
         ":1:43: at $.i_Book_Characters[0].peopleData.id: "},
        {"", ":1:1: the file holds no JSON value"},
    };
    for (const Case& c : cases) {
        WriteBytes(SaveFile(), c.bytes);
        Restart();
        // Each case must count only its own log lines.
        Debug::ClearLines();
        try {
            Store().InitData();
            ADD_FAILURE() << "read a damaged file: " << c.bytes;
        } catch (const SaveDataError& e) {
            EXPECT_NE(std::string(e.what()).find(SaveFile().string() + c.place), std::string::npos) << e.what();
        }
        EXPECT_EQ(CountLogged("新建数据"), 0) << "no new data replaces the player's";
        // A failed load leaves no half-filled lists behind.
        EXPECT_TRUE(Game().i_Book_Achievements.empty());
        EXPECT_THROW(Store().SaveData(), SaveDataError) << "a later save must not replace the kept file";
        EXPECT_EQ(ReadBytes(SaveFile()), c.bytes) << "the file is left exactly as it was";
    }
}

TEST_F(SaveDataManagerTest, ASaveReadAheadLoadsAsIfReadAtTheBootUnlessTheFileChangedSince) {
    FillTables();
    Store().InitData();
    Game().isStartPanel = true;
    Store().SaveData();
    const std::string written = ReadBytes(SaveFile());

    // Read ahead and taken unchanged: the same progress, and the same file written back.
    Restart();
    // Called on the new store, since Restart drops the old one together with whatever it had read.
    Store().ReadAhead();
    Store().InitData();
    EXPECT_TRUE(Game().isStartPanel);
    Store().SaveData();
    EXPECT_EQ(ReadBytes(SaveFile()), written);

    // Written over after the read began: the boot sees the file as it is now.
    Restart();
    Store().ReadAhead();
    std::string changed = written;
    size_t at = changed.find("\"isStartPanel\":true");
    ASSERT_NE(at, std::string::npos);
    // 19 is the length of the key with its quotes, the colon and true. The new text is one byte
    // longer, so the file differs in size as well as in content.
    changed.replace(at, 19, "\"isStartPanel\":false");
    WriteBytes(SaveFile(), changed);
    Store().InitData();
    EXPECT_FALSE(Game().isStartPanel);

    // Damaged: the read ahead fails the boot as a read at the boot does, and the file is kept.
    const std::string damaged = "\xEF\xBB\xBF{\"isCoure_1\":true,";
    WriteBytes(SaveFile(), damaged);
    Restart();
    // Stands outside the try block: reading ahead must not throw on a damaged file, and the error
    // comes out of InitData.
    Store().ReadAhead();
    try {
        Store().InitData();
        ADD_FAILURE() << "read a damaged file";
    } catch (const SaveDataError& e) {
        EXPECT_NE(std::string(e.what()).find(SaveFile().string() + ":1:19: "), std::string::npos) << e.what();
    }
    EXPECT_THROW(Store().SaveData(), SaveDataError);
    EXPECT_EQ(ReadBytes(SaveFile()), damaged);
}

TEST_F(SaveDataManagerTest, ListMissingFromAReadableFileStartsAnewAfterTheFileIsKeptBesideIt) {
    FillTables();
    Store().InitData();
    // One mark goes into a list that stays in the file and one into the list about to be lost. The
    // first must survive, the second must come back as None.
    Game().i_Book_Achievements[0].lockState = LockState::Unlocked;
    Game().i_Book_Characters[0].lockState = LockState::Waiting;
    Store().SaveData();
    const std::string text = ReadBytes(SaveFile());
    size_t from = text.find("\"i_Book_Characters\":");
    ASSERT_NE(from, std::string::npos);
    // A list held as null, and one under a key of another letter case (a key the save lacks).
    struct Case {
        // The first case cuts from the key up to the next list's key and puts null there. The
        // second swaps only the quoted key, 19 characters long, so the list with its Waiting entry
        // is still in the file, but under a name that does not match.
        std::string bytes;
        LockState characterState;
    } cases[] = {
        {text.substr(0, from) + "\"i_Book_Characters\":null," +
             text.substr(text.find("\"i_Book_MainCircuitEventEndings\"")),
         LockState::None},
        {text.substr(0, from) + "\"I_Book_Characters\"" + text.substr(from + 19), LockState::None},
    };
    for (const Case& c : cases) {
        // Empties the folder, so the copies counted below come from this case alone.
        fs::remove_all(folder);
        WriteBytes(SaveFile(), c.bytes);
        Restart();
        Debug::ClearLines();
        Store().InitData();
        ASSERT_EQ(Game().i_Book_Characters.size(), 1u);
        // The entry is built again from the character table, whose only row has id 2.
        EXPECT_EQ(Game().i_Book_Characters[0].peopleData->id, 2);
        EXPECT_EQ(Game().i_Book_Characters[0].lockState, c.characterState);
        ASSERT_EQ(Game().i_Book_Achievements.size(), 1u);
        EXPECT_EQ(Game().i_Book_Achievements[0].lockState, LockState::Unlocked);
        EXPECT_EQ(Game().eventCountBaseDatas_1.size(), 3u) << "lists of the file are not doubled";

        // The file as it was lies beside the save before anything writes over it.
        std::vector<fs::path> copies;
        for (const auto& e : fs::directory_iterator(folder)) {
            if (e.path().filename().string().starts_with("SaveData.json.damaged-")) copies.push_back(e.path());
        }
        ASSERT_EQ(copies.size(), 1u);
        // Only the length is compared, since the date and time in the name change with each run.
        EXPECT_EQ(copies[0].filename().string().size(), std::string("SaveData.json.damaged-20261230-101500").size());
        EXPECT_EQ(ReadBytes(copies[0]), c.bytes);
        ASSERT_EQ(ErrorLines().size(), 1u);
        EXPECT_EQ(ErrorLines()[0], "ERROR " + SaveFile().string() +
                                       ": the save holds no list i_Book_Characters; it starts anew, all its entries "
                                       "locked; the file as it was is kept as " +
                                       copies[0].string());
        Store().SaveData();
        EXPECT_EQ(ReadBytes(copies[0]), c.bytes) << "the save writes the save, not the copy";
    }

    // A second damaged start within the same second keeps a second copy.
    WriteBytes(SaveFile(), cases[0].bytes);
    Restart();
    Store().InitData();
    Restart();
    WriteBytes(SaveFile(), cases[0].bytes);
    Store().InitData();
    int copies = 0;
    for (const auto& e : fs::directory_iterator(folder))
        copies += e.path().filename().string().starts_with("SaveData.json.damaged-");
    // One copy is left from the last case of the loop, whose folder was not emptied afterwards,
    // and the two starts above add one each.
    EXPECT_EQ(copies, 3);
}

TEST_F(SaveDataManagerTest, ASaveThatCannotBeCopiedBeforeItIsRebuiltIsNeverWrittenOver) {
    FillTables();
    Store().InitData();
    Store().SaveData();
    std::string text = ReadBytes(SaveFile());
    // Cuts one list, from its key up to the next key, so the text stays valid JSON and merely
    // lacks rinkingBaseDatas.
    const std::string lacking =
        text.substr(0, text.find("\"rinkingBaseDatas\"")) + text.substr(text.find("\"eventCountBaseDatas_1\""));
    WriteBytes(SaveFile(), lacking);
    Restart();
    // The step for which the hook returns true fails. Here the copy cannot even get its temporary
    // file, so InitData has to give up instead of starting anew.
    PersistentData::SetFaultHook(
        [](PersistentData::WriteStep s) { return s == PersistentData::WriteStep::CreateTemporary; });
    try {
        Store().InitData();
        ADD_FAILURE() << "a save that could not be kept was taken for a new start";
    } catch (const SaveDataError& e) {
        EXPECT_NE(std::string(e.what()).find(SaveFile().string() + ": the save could not be read whole and no copy"),
                  std::string::npos)
            << e.what();
    }
    // Lifted before the save, so the refusal below comes from the store itself and not from a
    // failing write.
    PersistentData::SetFaultHook(nullptr);
    EXPECT_THROW(Store().SaveData(), SaveDataError);
    EXPECT_EQ(ReadBytes(SaveFile()), lacking);
}

TEST_F(SaveDataManagerTest, PlayerHolderSavesEachChangeAndKeepsAtLeastOneCoin) {
    Store().InitData();
    Store().SaveData();
    // Reads the coins from the file and not from memory, which proves that each change was saved
    // without a call to SaveData. 11 is the length of the key with its quotes and colon.
    auto glods = [&] {
        std::string text = ReadBytes(SaveFile());
        size_t at = text.find("\"GlodsNum\":");
        return std::stoi(text.substr(at + 11));
    };
    PlayerBaseDataManager& player = *Store().playerBaseDataManager;
    // A new player starts with one coin, so 1 + 4 = 5.
    player.AddGlods(4);
    EXPECT_EQ(glods(), 5);
    // Spending 5 of 5 would leave 0 and is refused; spending 4 leaves the one coin that must
    // remain.
    EXPECT_FALSE(player.TrySpendGlods(5));
    EXPECT_EQ(player.GetPlayerBaseData()->GlodsNum(), 5);
    EXPECT_TRUE(player.TrySpendGlods(4));
    EXPECT_EQ(glods(), 1);
    // Written as a difference because 2147483648 does not fit an int. Taking this value from 1
    // would give 2147483649, beyond the int range.
    EXPECT_FALSE(player.TrySpendGlods(-2147483647 - 1)) << "a spend that would overflow is refused, not wrapped";
    // 1 + 2147483647 is one more than an int can hold; the call throws and the coin count stays at
    // 1.
    EXPECT_THROW(player.AddGlods(2147483647), std::out_of_range);
    EXPECT_EQ(player.GetPlayerBaseData()->GlodsNum(), 1);

    int heard = 0;
    Store().audioBaseDataManager->onDataChanged.AddListener([&] { ++heard; });
    Store().audioBaseDataManager->SetBgmAudioNum(30);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(Store().audioBaseDataManager->GetAudioBaseData()->BgmAudioNum(), 30);
}

TEST_F(SaveDataManagerTest, HoldersTakeOnlyRecordsOfTheirOwnKind) {
    PlayerBaseDataManager player;
    // A record of the wrong kind is not taken, so the holder has none, whereas null makes it
    // create a default record.
    player.SetData(std::make_shared<AudioBaseData>());
    EXPECT_EQ(player.GetPlayerBaseData(), nullptr);
    player.SetData(nullptr);
    ASSERT_TRUE(player.GetPlayerBaseData());
    EXPECT_EQ(player.GetPlayerBaseData()->GameQuality(), GameQualityType::low);
    AudioBaseDataManager audio;
    auto mine = std::make_shared<AudioBaseData>();
    audio.SetData(mine);
    // Compares pointers: the holder shares the record it was given and does not copy it.
    EXPECT_EQ(audio.GetAudioBaseData(), mine);
}

TEST_F(SaveDataManagerTest, FailedWriteReachesTheCallerAndKeepsThePreviousFile) {
    FillTables();
    Store().InitData();
    Store().SaveData();
    std::string before = ReadBytes(SaveFile());
    // Changes the progress, so a save that goes through must differ from the earlier file.
    Game().isStartPanel = true;
    // Fails the write of the content itself. The store lets the error pass to its caller, and the
    // earlier save stays whole.
    PersistentData::SetFaultHook(
        [](PersistentData::WriteStep step) { return step == PersistentData::WriteStep::Write; });
    EXPECT_THROW(Store().SaveData(), PersistentDataError);
    PersistentData::SetFaultHook(nullptr);
    EXPECT_EQ(ReadBytes(SaveFile()), before);
    // Unlike a failed load, a failed write does not block the store, so the same progress can be
    // saved again.
    Store().SaveData();
    EXPECT_NE(ReadBytes(SaveFile()), before) << "the next save goes through";
}

} // namespace
