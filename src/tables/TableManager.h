#pragma once

#include <memory>

#include "core/base/Singleton.h"
#include "engine/scene/Task.h"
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

// The registry of the eleven content tables. Every field stays empty until
// LoadAllTables creates its table; after the boot the tables are only read.
class TableManager : public Singleton<TableManager> {
public:
    std::unique_ptr<AudioConfigTable> audioConfigTable;
    std::unique_ptr<AchievementIBookTable> achievementIBookTable;
    std::unique_ptr<BranchEventTable> branchEventTable;
    std::unique_ptr<BuffTable> buffTable;
    std::unique_ptr<CharacterIBookTable> characterIBookTable;
    std::unique_ptr<MainCircuitEventTable> mainCircuitEventTable;
    std::unique_ptr<OrdinaryRandomEventTable> ordinaryRandomEventTable;
    std::unique_ptr<MainCircuitEventEndingTable> mainCircuitEventEndingTable;
    std::unique_ptr<BranchEventEndingTable> branchEventEndingTable;
    std::unique_ptr<CountEndingTable> countEndingTable;
    std::unique_ptr<OrdinaryRandomEventEndingTable> ordinaryRandomEventEndingTable;

    // Loads the tables one at a time: achievements, buffs, characters, main-line events,
    // branch events, random events, main-line endings, branch endings, value endings,
    // random endings, audio configuration. Each table is created and stored in its field
    // before its load starts. A table that fails to parse faults this task at once: the
    // later tables are never created and their fields stay empty. Called once, by the boot.
    engine::Task LoadAllTables();
};
