/*
 * Supplies the CSV address and picks a course's opening events.
 */
#include "tables/MainCircuitEventTable.h"

MainCircuitEventTable::MainCircuitEventTable() : CsvTableBase("Assets/HotUpDate/Tables/MainCircuitEvent.CSV") {}

// Scans the row list, so ids sharing a key would repeat.
std::vector<int> MainCircuitEventTable::GetEntryIdsOfCourse(int course) const {
    std::vector<int> ids;
    for (const auto& row : GetRows()) {
        if (row->course == course && row->isEntry) ids.push_back(row->id);
    }
    return ids;
}
