#pragma once

// Base of the three event rows (MainCircuitEventRow, BranchEventRow,
// OrdinaryRandomEventRow). It has no fields; the virtual destructor lets a seen-event
// record hold and delete a row of any of the three kinds through this type, and lets
// dynamic_cast tell the kinds apart.
class EventRowBase {
public:
    EventRowBase() = default;
    EventRowBase(const EventRowBase&) = default;
    EventRowBase& operator=(const EventRowBase&) = default;
    virtual ~EventRowBase() = default;
};
