/*
 * Holds one branch event as plain fields, and Columns() ties those fields to the cells of a line.
 * CsvLine::ReadColumns walks that tuple from left to right and picks the parser for each cell by
 * the field's type: integer, boolean or text. BranchEventTable then selects rows by course, stage,
 * isEntry and group.
 */
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "tables/EventRowBase.h"
#include "tables/RowColumn.h"

// A branch event card (kind 支线), one line of BranchEvent.CSV.
// Fields in column order; the field names are also the keys of the saved row.
struct BranchEventRow : public EventRowBase {
    int32_t id = 0;
    std::string imagePath;
    std::string eventText;
    std::string rightText;
    int32_t rightNextId = 0;
    int32_t rightEndingId = 0;
    int32_t rightBuffId = 0;
    int32_t rightLandTax = 0;
    int32_t rightHealth = 0;
    int32_t rightSubject = 0;
    int32_t rightPeople = 0;
    std::string leftText;
    int32_t leftNextId = 0;
    int32_t leftEndingId = 0;
    int32_t leftBuffId = 0;
    int32_t leftLandTax = 0;
    int32_t leftHealth = 0;
    int32_t leftSubject = 0;
    int32_t leftPeople = 0;
    int32_t characterId = 0;
    // Only rows with true here enter the card pool; the others can still be found through their
    // group.
    bool isEntry = false;
    int32_t buffChance = 0;
    int32_t jumpGroup = 0;
    // Not unique: GetIdsInGroup collects every row that shares the number.
    int32_t group = 0;
    int32_t course = 0;
    int32_t stage = 0;

    // The columns in file order (see RowColumn).
    static constexpr auto Columns() {
        using R = BranchEventRow;
        // The position in this tuple decides which cell a field gets. Swapping two integer entries
        // still compiles but silently exchanges their values, so a new column needs its entry at
        // the same place as in the file.
        return std::tuple{QM_COLUMN(R, id),           QM_COLUMN(R, imagePath),    QM_COLUMN(R, eventText),
                          QM_COLUMN(R, rightText),    QM_COLUMN(R, rightNextId),  QM_COLUMN(R, rightEndingId),
                          QM_COLUMN(R, rightBuffId),  QM_COLUMN(R, rightLandTax), QM_COLUMN(R, rightHealth),
                          QM_COLUMN(R, rightSubject), QM_COLUMN(R, rightPeople),  QM_COLUMN(R, leftText),
                          QM_COLUMN(R, leftNextId),   QM_COLUMN(R, leftEndingId), QM_COLUMN(R, leftBuffId),
                          QM_COLUMN(R, leftLandTax),  QM_COLUMN(R, leftHealth),   QM_COLUMN(R, leftSubject),
                          QM_COLUMN(R, leftPeople),   QM_COLUMN(R, characterId),  QM_COLUMN(R, isEntry),
                          QM_COLUMN(R, buffChance),   QM_COLUMN(R, jumpGroup),    QM_COLUMN(R, group),
                          QM_COLUMN(R, course),       QM_COLUMN(R, stage)};
    }
};
