// The eleven tables shipped in Assets/HotUpDate/Tables: each one parses, and the rows refer
// only to rows that exist, since the game looks those ids up without testing for none.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/Debug.h"
#include "tables/AchievementIBookTable.h"
#include "tables/AudioConfigTable.h"
#include "tables/BranchEventEndingTable.h"
#include "tables/BranchEventTable.h"
#include "tables/BuffTable.h"
#include "tables/CharacterIBookTable.h"
#include "tables/CountEndingTable.h"
#include "tables/MainCircuitEventEndingTable.h"
#include "tables/MainCircuitEventTable.h"
#include "tables/OrdinaryRandomEventEndingTable.h"
#include "tables/OrdinaryRandomEventTable.h"
#include "tables/TableParseError.h"

namespace {

// Holds the tables together because the checks cross from one to another, such as an event's buff
// id into the buffs.
struct Shipped {
    AchievementIBookTable achievements;
    BuffTable buffs;
    CharacterIBookTable characters;
    MainCircuitEventTable mainEvents;
    BranchEventTable branchEvents;
    OrdinaryRandomEventTable randomEvents;
    MainCircuitEventEndingTable mainEndings;
    BranchEventEndingTable branchEndings;
    CountEndingTable countEndings;
    OrdinaryRandomEventEndingTable randomEndings;
    AudioConfigTable audio;
};

// Loads one shipped file into the table; a fault fails the test with the parser's message.
template <class Table>
void Load(Table& table) {
    const std::string path = std::string(QM_SOURCE_DIR) + "/" + std::string(table.Address());
    // Binary mode hands the parser the bytes as they are on disk, carriage returns included, on
    // any platform.
    std::ifstream file(path, std::ios::binary);
    // A fatal failure leaves this function only, not the caller. SetUp() goes on to the next
    // table, so one run reports each file that is missing or broken.
    ASSERT_TRUE(file) << "missing " << path;
    std::ostringstream text;
    text << file.rdbuf();
    try {
        table.SetData(text.str());
    } catch (const TableParseError& e) {
        FAIL() << e.what();
    }
}

class ShippedTables : public testing::Test {
protected:
    // Runs once before the first test of the suite. The echo is switched off for as long as the
    // suite runs and switched on again in TearDownTestSuite().
    static void SetUpTestSuite() {
        engine::Debug::SetEcho(false);
        tables_ = new Shipped;
    }
    static void TearDownTestSuite() {
        delete tables_;
        tables_ = nullptr;
        engine::Debug::SetEcho(true);
    }
    void SetUp() override {
        // The files are read for the first test and then shared, so the tests must treat the
        // tables as read-only. After a failed load the flag stays false and the next test tries
        // again.
        if (!loaded_) {
            Load(tables_->achievements);
            Load(tables_->buffs);
            Load(tables_->characters);
            Load(tables_->mainEvents);
            Load(tables_->branchEvents);
            Load(tables_->randomEvents);
            Load(tables_->mainEndings);
            Load(tables_->branchEndings);
            Load(tables_->countEndings);
            Load(tables_->randomEndings);
            Load(tables_->audio);
            // HasFailure() also sees the failures raised inside Load(), which gives no result of
            // its own.
            loaded_ = !HasFailure();
        }
        // A fatal failure in SetUp() makes the framework skip the test body, so no check runs on
        // half-loaded tables.
        ASSERT_TRUE(loaded_) << "a shipped table did not load";
    }

    static Shipped* tables_;
    static bool loaded_;
};

Shipped* ShippedTables::tables_ = nullptr;
bool ShippedTables::loaded_ = false;

template <class Rows>
void ExpectUniqueNonZeroIds(const Rows& rows, const std::string& table) {
    std::set<int> seen;
    for (const auto& row : rows) {
        // In the columns that refer to other rows 0 means none, so a row with id 0 could never be
        // referred to.
        EXPECT_NE(row->id, 0) << table;
        // insert() reports false for an id already in the set. A repeated id would parse without
        // complaint, and a lookup would then reach just one of the rows.
        EXPECT_TRUE(seen.insert(row->id).second) << table << ": id " << row->id << " appears twice";
    }
}

TEST_F(ShippedTables, EveryTableParsesAndHasRows) {
    const Shipped& t = *tables_;
    // Parsing alone does not prove this: a file that is empty or has just its header lines loads
    // without an error and gives no rows.
    EXPECT_FALSE(t.achievements.GetRows().empty());
    EXPECT_FALSE(t.buffs.GetAllRows().empty());
    EXPECT_FALSE(t.characters.GetRows().empty());
    EXPECT_FALSE(t.mainEvents.GetRows().empty());
    EXPECT_FALSE(t.branchEvents.GetRows().empty());
    EXPECT_FALSE(t.randomEvents.GetRows().empty());
    EXPECT_FALSE(t.mainEndings.GetRows().empty());
    EXPECT_FALSE(t.branchEndings.GetRows().empty());
    EXPECT_FALSE(t.countEndings.GetRows().empty());
    EXPECT_FALSE(t.randomEndings.GetRows().empty());
    EXPECT_FALSE(t.audio.GetRows().empty());
}

TEST_F(ShippedTables, IdsAreNonZeroAndUnique) {
    const Shipped& t = *tables_;
    ExpectUniqueNonZeroIds(t.achievements.GetRows(), "achievements");
    ExpectUniqueNonZeroIds(t.buffs.GetAllRows(), "buffs");
    ExpectUniqueNonZeroIds(t.characters.GetRows(), "characters");
    ExpectUniqueNonZeroIds(t.mainEvents.GetRows(), "main-line events");
    ExpectUniqueNonZeroIds(t.branchEvents.GetRows(), "branch events");
    ExpectUniqueNonZeroIds(t.randomEvents.GetRows(), "random events");
    ExpectUniqueNonZeroIds(t.mainEndings.GetRows(), "main-line endings");
    ExpectUniqueNonZeroIds(t.branchEndings.GetRows(), "branch endings");
    ExpectUniqueNonZeroIds(t.countEndings.GetRows(), "value endings");
    ExpectUniqueNonZeroIds(t.randomEndings.GetRows(), "random endings");
    // Sounds are looked up by name, and their id is a text, so the name takes the place of the id
    // check.
    std::set<std::string> names;
    for (const auto& row : t.audio.GetRows()) {
        EXPECT_TRUE(names.insert(row->name).second) << "sound " << row->name << " appears twice";
    }
}

TEST_F(ShippedTables, EventRowsNameOnlyRowsThatExist) {
    const Shipped& t = *tables_;
    // Accepts 0 as no buff; any other id must be found in the buff table. The character check
    // below follows the same rule.
    auto buff = [&](int id) { return id == 0 || t.buffs.GetRow(id) != nullptr; };
    std::set<int> characters;
    for (const auto& row : t.characters.GetRows()) characters.insert(row->id);
    auto character = [&](int id) { return id == 0 || characters.count(id) == 1; };

    for (const auto& r : t.mainEvents.GetRows()) {
        const std::string at = "main-line event " + std::to_string(r->id);
        EXPECT_TRUE(buff(r->rightBuffId) && buff(r->leftBuffId)) << at;
        EXPECT_TRUE(character(r->characterId)) << at;
        EXPECT_GE(r->course, 1) << at;
        EXPECT_LE(r->course, 3) << at;
        // The next event is looked up in the same table, so a main-line event can lead on only to
        // another main-line event.
        for (int next : {r->rightNextId, r->leftNextId}) {
            EXPECT_TRUE(next == 0 || t.mainEvents.GetRow(next) != nullptr) << at << ": next " << next;
        }
        for (int ending : {r->rightEndingId1, r->rightEndingId2, r->leftEndingId1, r->leftEndingId2}) {
            EXPECT_TRUE(ending == 0 || t.mainEndings.GetRow(ending) != nullptr) << at << ": ending " << ending;
        }
        // Every side goes on: a next event, or an ending (both endings when a stat decides).
        EXPECT_GE(r->endingStat, 0) << at;
        EXPECT_LE(r->endingStat, 4) << at;
        // With endingStat 0 the first ending is enough. With 1 to 4 a side that has no next event
        // needs both: rightNextId 0, endingStat 2 and rightEndingId2 0 fails.
        const bool statDecides = r->endingStat != 0;
        if (r->rightNextId == 0) {
            EXPECT_NE(r->rightEndingId1, 0) << at << ": the right side leads nowhere";
            if (statDecides) {
                EXPECT_NE(r->rightEndingId2, 0) << at;
            }
        }
        if (r->leftNextId == 0) {
            EXPECT_NE(r->leftEndingId1, 0) << at << ": the left side leads nowhere";
            if (statDecides) {
                EXPECT_NE(r->leftEndingId2, 0) << at;
            }
        }
    }

    std::set<int> groups;
    // Groups are gathered in a pass of their own, because a row may jump to a group whose rows
    // come later in the file.
    for (const auto& r : t.branchEvents.GetRows()) groups.insert(r->group);
    for (const auto& r : t.branchEvents.GetRows()) {
        const std::string at = "branch event " + std::to_string(r->id);
        EXPECT_TRUE(buff(r->rightBuffId) && buff(r->leftBuffId)) << at;
        EXPECT_TRUE(character(r->characterId)) << at;
        for (int next : {r->rightNextId, r->leftNextId}) {
            EXPECT_TRUE(next == 0 || t.branchEvents.GetRow(next) != nullptr) << at << ": next " << next;
        }
        for (int ending : {r->rightEndingId, r->leftEndingId}) {
            EXPECT_TRUE(ending == 0 || t.branchEndings.GetRow(ending) != nullptr) << at << ": ending " << ending;
        }
        EXPECT_TRUE(r->jumpGroup == 0 || groups.count(r->jumpGroup) == 1) << at << ": group " << r->jumpGroup;
        EXPECT_GE(r->course, 1) << at;
        EXPECT_LE(r->course, 3) << at;
        // The stage is checked for entry rows alone; other branch rows may hold any value there.
        // Random events have no entry flag, so below the range applies to each of them.
        if (r->isEntry) {
            EXPECT_GE(r->stage, 1) << at;
            EXPECT_LE(r->stage, 4) << at;
        }
    }

    for (const auto& r : t.randomEvents.GetRows()) {
        const std::string at = "random event " + std::to_string(r->id);
        EXPECT_TRUE(buff(r->rightBuffId) && buff(r->leftBuffId)) << at;
        EXPECT_TRUE(character(r->characterId)) << at;
        for (int ending : {r->rightEndingId, r->leftEndingId}) {
            EXPECT_TRUE(ending == 0 || t.randomEndings.GetRow(ending) != nullptr) << at << ": ending " << ending;
        }
        EXPECT_GE(r->stage, 1) << at;
        EXPECT_LE(r->stage, 4) << at;
        EXPECT_GE(r->course, 1) << at;
        EXPECT_LE(r->course, 3) << at;
    }
}

TEST_F(ShippedTables, EveryCourseWithEventsHasAMainLineEntry) {
    const Shipped& t = *tables_;
    // Course 1 is asked for by name, so the test fails even if no row in the three event tables
    // belongs to it.
    EXPECT_FALSE(t.mainEvents.GetEntryIdsOfCourse(1).empty()) << "course 1 has no main-line entry row";
    // The union of the three tables counts: a course used by random events alone still needs a
    // main-line entry.
    std::set<int> courses;
    for (const auto& r : t.mainEvents.GetRows()) courses.insert(r->course);
    for (const auto& r : t.branchEvents.GetRows()) courses.insert(r->course);
    for (const auto& r : t.randomEvents.GetRows()) courses.insert(r->course);
    for (int course : courses) {
        EXPECT_FALSE(t.mainEvents.GetEntryIdsOfCourse(course).empty()) << "course " << course;
    }
}

TEST_F(ShippedTables, AchievementsNameExistingCardsAndCountersAscend) {
    const Shipped& t = *tables_;
    // Keeps the last threshold for each counter type, so types 5 and 6 ascend independently even
    // when their rows are mixed in the file.
    std::map<int, int> lastThreshold;
    for (const auto& a : t.achievements.GetRows()) {
        const std::string at = "achievement " + std::to_string(a->id);
        const int v = a->conditionValue;
        // The type decides what the value means: for 1 to 4 and 7 it is the id of a row, in a
        // different table for each, and for 5 and 6 it is a threshold.
        switch (a->conditionType) {
        case 1: EXPECT_NE(t.countEndings.GetRow(v), nullptr) << at; break;
        case 2: EXPECT_NE(t.randomEndings.GetRow(v), nullptr) << at; break;
        case 3: EXPECT_NE(t.branchEndings.GetRow(v), nullptr) << at; break;
        case 4: EXPECT_NE(t.mainEndings.GetRow(v), nullptr) << at; break;
        case 7: EXPECT_NE(t.branchEvents.GetRow(v), nullptr) << at; break;
        case 5:
        case 6:
            // The first threshold of a type has nothing to be compared with. After that the order
            // is strict in file order: 3 then 7 passes, 7 then 7 fails.
            if (lastThreshold.count(a->conditionType)) {
                EXPECT_GT(v, lastThreshold[a->conditionType]) << at << ": thresholds must ascend";
            }
            lastThreshold[a->conditionType] = v;
            break;
        default: ADD_FAILURE() << at << ": condition type " << a->conditionType; break;
        }
    }
}

TEST_F(ShippedTables, BuffsFitTheSlotsAndSoundsPlay) {
    const Shipped& t = *tables_;
    // Adding a thirteenth buff to the file fails here.
    EXPECT_LE(t.buffs.GetAllRows().size(), 12u);
    for (const BuffRow* b : t.buffs.GetAllRows()) EXPECT_GT(b->count, 0) << "buff " << b->id;
    for (const auto& row : t.audio.GetRows()) {
        EXPECT_GE(row->audioType, 0) << row->name;
        EXPECT_LE(row->audioType, 3) << row->name;
    }
    // These names are matched exactly, including the underscore at the end of "Ach_", so renaming
    // a sound in the file breaks its lookup.
    for (const char* name : {"OnClickButton", "OnClickYes", "OnClickNo", "Buff", "Ach_", "Ending", "GameBGM"}) {
        EXPECT_NE(t.audio.GetRow(name), nullptr) << name;
    }
    for (const auto& e : t.countEndings.GetRows()) {
        EXPECT_GE(e->condition, 1) << "value ending " << e->id;
        EXPECT_LE(e->condition, 10) << "value ending " << e->id;
    }
}

} // namespace
