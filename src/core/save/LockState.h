#pragma once

// The state of a book entry, a seen-event entry or a buff slot; saved as its integer value.
// A book entry goes None -> Waiting when it is met and Waiting -> Unlocked when its book is
// opened; a seen-event entry goes None -> Unlocked when its event is shown; a buff slot is
// None (locked, can be bought) or Unlocked (active).
enum class LockState : int {
    None = 0, // locked: not met yet
    Waiting = 1, // unlocked, not yet looked at in its book (the new-entry marker shows)
    Unlocked = 2, // unlocked and looked at; for a seen-event entry: seen
};
