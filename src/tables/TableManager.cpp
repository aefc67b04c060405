/*
 * Fills the registry by running one table's creation and load to its end before the next begins,
 * so an exception leaves the later fields null.
 */
#include "tables/TableManager.h"

namespace {

// Creates the table, stores it in its field, then loads it.
template <class Table>
engine::Task CreateAndLoad(std::unique_ptr<Table>& field) {
    // The load's callback captures the table's address, so the field must keep the table alive
    // while the load is suspended.
    field = std::make_unique<Table>();
    co_await field->LoadAsync();
}

} // namespace

engine::Task TableManager::LoadAllTables() {
    co_await CreateAndLoad(achievementIBookTable);
    co_await CreateAndLoad(buffTable);
    co_await CreateAndLoad(characterIBookTable);
    co_await CreateAndLoad(mainCircuitEventTable);
    co_await CreateAndLoad(branchEventTable);
    co_await CreateAndLoad(ordinaryRandomEventTable);
    co_await CreateAndLoad(mainCircuitEventEndingTable);
    co_await CreateAndLoad(branchEventEndingTable);
    co_await CreateAndLoad(countEndingTable);
    co_await CreateAndLoad(ordinaryRandomEventEndingTable);
    co_await CreateAndLoad(audioConfigTable);
}
