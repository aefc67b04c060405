#pragma once

#include <array>
#include <cstdint>

#include "tables/CardType.h"

// One committed card of a run, as the undo history keeps it: which event, of which kind, and
// what its answer did, so that taking it back restores exactly what stood before, however many
// answers are taken back in a row.
struct EventRecord {
    int32_t eventId;
    CardType eventType;
    // The side of the answer against the split line: 1 right, -1 left, 0 none (no value changed).
    int32_t side = 0;
    // What the answer added to landTax, health, subject and people.
    std::array<int32_t, 4> change{};
    // The right-answer streak as it stood before the answer.
    int32_t streakBefore = 0;

    EventRecord(int32_t eventId, CardType eventType) : eventId(eventId), eventType(eventType) {}
    EventRecord(int32_t eventId, CardType eventType, int32_t side, std::array<int32_t, 4> change, int32_t streakBefore)
        : eventId(eventId), eventType(eventType), side(side), change(change), streakBefore(streakBefore) {}

    bool operator==(const EventRecord&) const = default;
};
