#pragma once

#include <cstdint>

#include "tables/CardType.h"

// One committed card of a run, as the undo history keeps it: which event, of which kind.
// It holds no side; the undo takes the side from the release of the card last settled.
struct EventRecord {
    int32_t eventId;
    CardType eventType;

    EventRecord(int32_t eventId, CardType eventType) : eventId(eventId), eventType(eventType) {}

    bool operator==(const EventRecord&) const = default;
};
