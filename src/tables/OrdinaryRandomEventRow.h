/*
 * Holds one random event card: a right and a left choice with the same set of effects, then the
 * character and the conditions for drawing the card. The column tuple drives parsing, and its size
 * gives the table's column count of 21.
 */
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "tables/EventRowBase.h"
#include "tables/RowColumn.h"

// A random event card (kind 普通随机), one line of OrdinaryRandomEvent.CSV.
// Fields in column order; the field names are also the keys of the saved row.
struct OrdinaryRandomEventRow : public EventRowBase {
    int32_t id = 0;
    std::string imagePath;
    std::string eventText;
    std::string rightText;
    // An id in OrdinaryRandomEventEnding.csv, or 0 for none; TableCheck rejects other values.
    int32_t rightEndingId = 0;
    int32_t rightBuffId = 0;
    int32_t rightLandTax = 0;
    int32_t rightHealth = 0;
    int32_t rightSubject = 0;
    int32_t rightPeople = 0;
    std::string leftText;
    int32_t leftEndingId = 0;
    int32_t leftBuffId = 0;
    int32_t leftLandTax = 0;
    int32_t leftHealth = 0;
    int32_t leftSubject = 0;
    int32_t leftPeople = 0;
    int32_t characterId = 0;
    int32_t buffChance = 0;
    // AddEventsToPool compares course and stage for equality, so a card belongs to exactly one
    // pair.
    int32_t course = 0;
    int32_t stage = 0;

    // The columns in file order (see RowColumn).
    static constexpr auto Columns() {
        using R = OrdinaryRandomEventRow;
        // This order, not the declaration order, decides which cell fills which field. Counting
        // from 0, rightEndingId is column 4 and characterId 17, the numbers TableCheck repeats.
        return std::tuple{QM_COLUMN(R, id),           QM_COLUMN(R, imagePath),     QM_COLUMN(R, eventText),
                          QM_COLUMN(R, rightText),    QM_COLUMN(R, rightEndingId), QM_COLUMN(R, rightBuffId),
                          QM_COLUMN(R, rightLandTax), QM_COLUMN(R, rightHealth),   QM_COLUMN(R, rightSubject),
                          QM_COLUMN(R, rightPeople),  QM_COLUMN(R, leftText),      QM_COLUMN(R, leftEndingId),
                          QM_COLUMN(R, leftBuffId),   QM_COLUMN(R, leftLandTax),   QM_COLUMN(R, leftHealth),
                          QM_COLUMN(R, leftSubject),  QM_COLUMN(R, leftPeople),    QM_COLUMN(R, characterId),
                          QM_COLUMN(R, buffChance),   QM_COLUMN(R, course),        QM_COLUMN(R, stage)};
    }
};
