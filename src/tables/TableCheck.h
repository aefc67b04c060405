#pragma once

class TableManager;

// What the boot asks of the loaded tables before a run can be played, so that content the
// game cannot play is named at the start instead of trapping a run later. Each check throws
// at its first fault: TableParseError naming the table, the line of the row and the column
// for a row that points to nothing, std::runtime_error naming the table otherwise. Tables that
// are absent are not checked (the boot stops before when a table cannot be read).
class TableCheck {
public:
    // Every next event, ending, buff and character named by an event row (0 names none) is a
    // row of its table.
    static void CheckReferences(const TableManager& tables);
    // A value at 0 or 100 ends the reign: each of the conditions 1 to 8 has a value ending
    // (健康 at 100, condition 2, may instead have both 9 and 10, which split it by 钱粮).
    static void CheckValueEndings(const TableManager& tables);
    // The buy-buff guide, while it is still to be shown, waits for a buff slot that only a
    // buff row fills.
    static void CheckBuffGuide(const TableManager& tables, bool guidePending);
};
