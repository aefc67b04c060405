#pragma once

#include <string>
#include <string_view>

#include "core/save/AllData.h"

// The save file's JSON form of AllData, both ways.
//
// Written: one compact ASCII text (see SaveJsonWriter for the escaping); every record is an
// object of its properties, then its public fields, in declaration order under their own names;
// rows are written whole with the field names of their tables; lists are arrays; an absent
// record, list or row is null; enumerations are their integers. The byte-order mark is the
// caller's.
//
// Read: keys match member names exactly (letter case counts); unknown keys are skipped with
// their whole value; a missing key leaves the member as a new record has it (absent, 0, false,
// None); null gives an absent record, list or row, and an empty string for a text; null for an
// integer, boolean or enumeration, a value of the wrong JSON kind, a non-integral or
// out-of-range number for an integer and a null root all throw
// SaveDataError naming `fileName`, the line and column, the JSON path of the value and what
// was wrong. A null element of a list is an absent record: the list read holds the other
// elements. An enumeration takes the integer unchanged.
//
// A seen-event entry's row carries no mark of its kind; it is told by its keys: a main-line
// row if it has any key that only main-line rows have (rightEndingId1, rightEndingId2,
// leftEndingId1, leftEndingId2, endingStat, endingThreshold), else a branch row if it has any
// key that random rows lack (rightNextId, leftNextId, isEntry, jumpGroup, group), else a random
// row.
class AllDataJson {
public:
    static std::string Write(const AllData& data);
    // The same text appended to `out` (which may hold the byte-order mark, and room reserved).
    static void Append(const AllData& data, std::string& out);
    // `text` without a byte-order mark.
    static AllData Read(std::string_view text, const std::string& fileName);
};
