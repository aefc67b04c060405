// LoadAllTables through the real asset loader, over table files written to a scratch
// assets folder: the load order, one table at a time, a missing file, and a bad line that
// stops the loading of every later table.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "CsvFixture.h"
#include "engine/assets/AssetAddress.h"
#include "engine/scene/Debug.h"
#include "engine/scene/Scene.h"
#include "tables/TableManager.h"
#include "tables/TableParseError.h"

namespace {

namespace fs = std::filesystem;

// One valid line per table, by address.
const std::map<std::string, std::string>& ValidLines() {
    // Built on the first call and shared by later ones. The map iterates by address, not in load
    // order; the order under test is held by LoadOrder alone. A table added to the load needs an
    // entry here and a Slot there.
    static const std::map<std::string, std::string> lines = {
        {"Assets/HotUpDate/Tables/AchievenmentIBook.CSV", "1,初登大宝,,7,1"},
        {"Assets/HotUpDate/Tables/Buff.CSV", BuffLine(1)},
        {"Assets/HotUpDate/Tables/CharacterIBook.CSV", "1,Assets/HotUpDate/Sprites/People1.png,丞相"},
        {"Assets/HotUpDate/Tables/MainCircuitEvent.CSV",
         "1,img,登基,好,0,1,0,0,1,2,3,4,不,0,1,0,0,-1,-2,-3,-4,1,0,0,True,50,1"},
        {"Assets/HotUpDate/Tables/BranchEvent.CSV", "1,img,出巡,去,0,1,0,0,0,0,0,留,0,0,0,0,0,0,0,0,True,0,0,0,1,1"},
        {"Assets/HotUpDate/Tables/OrdinaryRandomEvent.CSV", "1,img,雨,赈,0,0,-5,0,0,5,不,0,0,0,0,0,-5,0,0,1,1"},
        {"Assets/HotUpDate/Tables/MainCircuitEventEnding.csv", "1,img,书,文,,0"},
        {"Assets/HotUpDate/Tables/BranchEventEnding.csv", "1,img,文,,书,0"},
        {"Assets/HotUpDate/Tables/CountEnding.csv", "1,img,书,文,1,,0"},
        {"Assets/HotUpDate/Tables/OrdinaryRandomEventEnding.csv", "1,img,书,文,,0"},
        {"Assets/HotUpDate/Tables/AudioConfig.csv", "1,OnClickButton,100,Assets/HotUpDate/Audio/OnClickButton.wav,1"},
    };
    return lines;
}

// The fields of TableManager in the order the tables must load, with a test of whether
// the table holds its row.
struct Slot {
    // Used in failure messages only.
    const char* name;
    // Must be true before rows is called, because rows dereferences the table pointer without a
    // test of its own.
    std::function<bool(TableManager&)> created;
    std::function<size_t(TableManager&)> rows;
};

// Positions matter: the tests pass a list of 11 expected row counts that is matched to these slots
// by index. Index 1 is buffTable and index 3 is mainCircuitEventTable, so moving a slot means
// moving the counts too.
std::vector<Slot> LoadOrder() {
    return {
        {"achievementIBookTable", [](TableManager& m) { return m.achievementIBookTable != nullptr; },
         [](TableManager& m) { return m.achievementIBookTable->GetRows().size(); }},
        {"buffTable", [](TableManager& m) { return m.buffTable != nullptr; },
         [](TableManager& m) { return m.buffTable->GetAllRows().size(); }},
        {"characterIBookTable", [](TableManager& m) { return m.characterIBookTable != nullptr; },
         [](TableManager& m) { return m.characterIBookTable->GetRows().size(); }},
        {"mainCircuitEventTable", [](TableManager& m) { return m.mainCircuitEventTable != nullptr; },
         [](TableManager& m) { return m.mainCircuitEventTable->GetRows().size(); }},
        {"branchEventTable", [](TableManager& m) { return m.branchEventTable != nullptr; },
         [](TableManager& m) { return m.branchEventTable->GetRows().size(); }},
        {"ordinaryRandomEventTable", [](TableManager& m) { return m.ordinaryRandomEventTable != nullptr; },
         [](TableManager& m) { return m.ordinaryRandomEventTable->GetRows().size(); }},
        {"mainCircuitEventEndingTable", [](TableManager& m) { return m.mainCircuitEventEndingTable != nullptr; },
         [](TableManager& m) { return m.mainCircuitEventEndingTable->GetRows().size(); }},
        {"branchEventEndingTable", [](TableManager& m) { return m.branchEventEndingTable != nullptr; },
         [](TableManager& m) { return m.branchEventEndingTable->GetRows().size(); }},
        {"countEndingTable", [](TableManager& m) { return m.countEndingTable != nullptr; },
         [](TableManager& m) { return m.countEndingTable->GetRows().size(); }},
        {"ordinaryRandomEventEndingTable", [](TableManager& m) { return m.ordinaryRandomEventEndingTable != nullptr; },
         [](TableManager& m) { return m.ordinaryRandomEventEndingTable->GetRows().size(); }},
        {"audioConfigTable", [](TableManager& m) { return m.audioConfigTable != nullptr; },
         [](TableManager& m) { return m.audioConfigTable->GetRows().size(); }},
    };
}

// Gives each test its own assets folder with one valid row per table, and puts the process-wide
// scene, manager, asset root and log settings back afterwards. A test spoils the files it cares
// about before it calls LoadAllTables.
class LoadAllTablesTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Scene::Get().Reset();
        TableManager::ResetInstanceForTests();
        // The process id and the test name keep test processes that run side by side out of each
        // other's folders.
        root_ = fs::temp_directory_path() / ("qm-tables-" + std::to_string(::getpid()) + "-" +
                                             testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left; a missing folder is
        // no error.
        fs::remove_all(root_);
        // Must come before the first Write, because ofstream does not create folders.
        fs::create_directories(root_ / "Assets/HotUpDate/Tables");
        engine::AssetAddress::SetRoot(root_);
        for (const auto& [address, line] : ValidLines()) Write(address, TableFile({line}));
        // Capture starts and the lines are cleared last, so the log counts in a test cover its own
        // load and not the set-up.
        engine::Debug::SetCapture(true);
        engine::Debug::SetEcho(false);
        engine::Debug::ClearLines();
    }

    void TearDown() override {
        engine::Debug::SetCapture(false);
        engine::Debug::SetEcho(true);
        engine::Debug::ClearLines();
        TableManager::ResetInstanceForTests();
        engine::Scene::Get().Reset();
        // The root is moved off the scratch folder before that folder is deleted.
        engine::AssetAddress::SetRoot(fs::current_path());
        fs::remove_all(root_);
    }

    // Opening the stream truncates the file, so a second Write to an address replaces the table.
    // The temporary stream is closed at the end of the statement, which puts the whole text on
    // disk before a load begins. Binary mode keeps line ends as given.
    void Write(const std::string& address, const std::string& text) {
        std::ofstream(root_ / address, std::ios::binary) << text;
    }

    // Runs frames until the task ends, checking after every frame that the created tables
    // are a prefix of the load order and that every table before the newest one is loaded.
    void RunToEnd(engine::Task& task, const std::vector<size_t>& expectedRows) {
        const auto order = LoadOrder();
        TableManager& manager = *TableManager::Instance();
        // The limit of 100 frames turns a load that never ends into a failed assertion below
        // instead of a hang.
        for (int frame = 0; frame < 100 && !task.IsCompleted(); ++frame) {
            engine::Scene::Get().Step(1.0 / 60.0);
            // Counts the unbroken run of created tables from the front. If slots 0, 1, 2 and 4
            // existed, created would stop at 3 and the next loop would report slot 4.
            size_t created = 0;
            while (created < order.size() && order[created].created(manager)) ++created;
            for (size_t k = created; k < order.size(); ++k) {
                EXPECT_FALSE(order[k].created(manager)) << order[k].name << " was created out of order";
            }
            // The newest table is left out because it may still be loading. Writing the bound as k
            // + 1 < created also copes with created == 0, where created - 1 would wrap around to a
            // huge size_t.
            for (size_t k = 0; k + 1 < created; ++k) {
                EXPECT_EQ(order[k].rows(manager), expectedRows[k])
                    << order[k].name << " was not loaded before " << order[k + 1].name << " was created";
            }
        }
        // A failed ASSERT returns from this helper only; the calling test goes on with its next
        // line.
        ASSERT_TRUE(task.IsCompleted());
    }

    fs::path root_;
};

TEST_F(LoadAllTablesTest, LoadsEveryTableInOrderOneAtATime) {
    // The call itself runs up to its first wait, so the first table exists before any frame is
    // stepped while the second does not.
    engine::Task task = TableManager::Instance()->LoadAllTables();
    EXPECT_NE(TableManager::Instance()->achievementIBookTable, nullptr) << "the first table is created at once";
    EXPECT_EQ(TableManager::Instance()->buffTable, nullptr);
    RunToEnd(task, std::vector<size_t>(11, 1));
    EXPECT_FALSE(task.IsFaulted());

    TableManager& m = *TableManager::Instance();
    for (const Slot& slot : LoadOrder()) {
        // ASSERT rather than EXPECT, since the row count on the next line would dereference a null
        // table.
        ASSERT_TRUE(slot.created(m)) << slot.name;
        EXPECT_EQ(slot.rows(m), 1u) << slot.name;
    }
    EXPECT_EQ(m.audioConfigTable->TablePath(), "Assets/HotUpDate/Tables/AudioConfig.csv");
    ASSERT_NE(m.mainCircuitEventTable->GetRow(1), nullptr);
    EXPECT_EQ(m.mainCircuitEventTable->GetRow(1)->eventText, "登基");
    ASSERT_NE(m.audioConfigTable->GetRow("OnClickButton"), nullptr);
    // One such line is expected per table, 11 in all. The "设置数据" line below comes once, from
    // BranchEventTable, whose SetData writes it.
    EXPECT_EQ(std::count(engine::Debug::Lines().begin(), engine::Debug::Lines().end(), "开始读取"), 11);
    EXPECT_EQ(std::count(engine::Debug::Lines().begin(), engine::Debug::Lines().end(), "设置数据"), 1);
    EXPECT_EQ(engine::Debug::ErrorCount(), 0);
}

TEST_F(LoadAllTablesTest, MissingFileLeavesItsTableEmptyAndLoadingGoesOn) {
    // SetUp has already written all the files, so the gap is made by deleting one.
    fs::remove(root_ / "Assets/HotUpDate/Tables/Buff.CSV");
    engine::Task task = TableManager::Instance()->LoadAllTables();
    std::vector<size_t> rows(11, 1);
    // Index 1 is buffTable in LoadOrder. RunToEnd compares this 0 once characterIBookTable has
    // been created.
    rows[1] = 0;
    RunToEnd(task, rows);
    EXPECT_FALSE(task.IsFaulted());
    TableManager& m = *TableManager::Instance();
    // The table object is there even without its file; what it lacks is rows.
    ASSERT_NE(m.buffTable, nullptr);
    EXPECT_TRUE(m.buffTable->GetAllRows().empty());
    ASSERT_NE(m.audioConfigTable, nullptr);
    EXPECT_EQ(m.audioConfigTable->GetRows().size(), 1u);
}

TEST_F(LoadAllTablesTest, BadLineFaultsTheLoadAndLeavesLaterTablesUncreated) {
    Write("Assets/HotUpDate/Tables/MainCircuitEvent.CSV",
          TableFile({ValidLines().at("Assets/HotUpDate/Tables/MainCircuitEvent.CSV"), "2,img,短"}));
    engine::Task task = TableManager::Instance()->LoadAllTables();
    // Eleven counts are passed, but the load stops with four tables created, so just the first
    // three are compared. The broken table is the newest one and is checked further down.
    RunToEnd(task, std::vector<size_t>(11, 1));
    // A faulted task also counts as completed, so RunToEnd ends normally. This must hold before
    // the rethrow, which needs a stored exception.
    ASSERT_TRUE(task.IsFaulted());
    try {
        // Rethrowing gives the stored exception its type back. One of another type would pass the
        // handler by and fail the test.
        std::rethrow_exception(task.Error());
    } catch (const TableParseError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Assets/HotUpDate/Tables/MainCircuitEvent.CSV:6: line has 3 cells, 27 expected");
    }

    TableManager& m = *TableManager::Instance();
    ASSERT_NE(m.mainCircuitEventTable, nullptr);
    EXPECT_EQ(m.mainCircuitEventTable->GetRows().size(), 1u) << "the row before the bad line stays";
    // Row 1 is in the list yet cannot be found by id, so GetRows and GetRow disagree after a
    // faulted load.
    EXPECT_EQ(m.mainCircuitEventTable->GetRow(1), nullptr) << "no index after a bad line";
    EXPECT_EQ(m.branchEventTable, nullptr);
    EXPECT_EQ(m.ordinaryRandomEventTable, nullptr);
    EXPECT_EQ(m.audioConfigTable, nullptr);
    // Tables loaded before the bad one keep their rows.
    EXPECT_EQ(m.characterIBookTable->GetRows().size(), 1u);
}

} // namespace
