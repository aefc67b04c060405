/*
 * Turns small structs into comma-separated table rows for tests. A fixture fills a struct by name,
 * the TableLine overload for its type passes the fields to Cells in column order, and Cells joins
 * what Cell makes of each value. The TableLine overloads decide the columns of a row, and some add
 * fixed cells that have no field, so a changed column means changing the struct and its overload
 * together. The result has no line feed; whoever puts the rows together adds it.
 */
#pragma once

#include <string>

// Data lines of the content tables for test fixtures, one aggregate per table with every
// column in file order and harmless defaults, so that a fixture names only what it is about:
//
//   TableLine(MainEventLine{.id = 3, .rightNextId = 4, .isEntry = true, .course = 1})
//
// Texts must not contain commas, double quotes or line breaks (they are written as they are).

inline constexpr const char* kTestPicture = "Assets/HotUpDate/Sprites/CardFace.png";

// Designated initialisers must name the fields in the order they are declared, so moving a field
// can stop fixtures from compiling. The right side comes before the left here and in the other
// event structs.
struct MainEventLine {
    int id = 0;
    std::string imagePath = kTestPicture;
    std::string eventText = "主线";
    std::string rightText = "右";
    int rightNextId = 0, rightEndingId1 = 0, rightEndingId2 = 0, rightBuffId = 0;
    int rightLandTax = 0, rightHealth = 0, rightSubject = 0, rightPeople = 0;
    std::string leftText = "左";
    int leftNextId = 0, leftEndingId1 = 0, leftEndingId2 = 0, leftBuffId = 0;
    int leftLandTax = 0, leftHealth = 0, leftSubject = 0, leftPeople = 0;
    int characterId = 0, endingStat = 0, endingThreshold = 0;
    bool isEntry = false;
    int buffChance = 0, course = 1;
};

// Unlike the main line, each side has one ending id, and the row ends with groups, course and
// stage.
struct BranchEventLine {
    int id = 0;
    std::string imagePath = kTestPicture;
    std::string eventText = "支线";
    std::string rightText = "右";
    int rightNextId = 0, rightEndingId = 0, rightBuffId = 0;
    int rightLandTax = 0, rightHealth = 0, rightSubject = 0, rightPeople = 0;
    std::string leftText = "左";
    int leftNextId = 0, leftEndingId = 0, leftBuffId = 0;
    int leftLandTax = 0, leftHealth = 0, leftSubject = 0, leftPeople = 0;
    int characterId = 0;
    bool isEntry = false;
    int buffChance = 0, jumpGroup = 0, group = 0, course = 1, stage = 1;
};

// Has neither next ids nor an entry flag, so its row is shorter than those of the other two event
// tables.
struct RandomEventLine {
    int id = 0;
    std::string imagePath = kTestPicture;
    std::string eventText = "随机";
    std::string rightText = "右";
    int rightEndingId = 0, rightBuffId = 0;
    int rightLandTax = 0, rightHealth = 0, rightSubject = 0, rightPeople = 0;
    std::string leftText = "左";
    int leftEndingId = 0, leftBuffId = 0;
    int leftLandTax = 0, leftHealth = 0, leftSubject = 0, leftPeople = 0;
    int characterId = 0, buffChance = 0, course = 1, stage = 1;
};

// The main-line, branch and random ending tables share this shape (their text columns
// differ in meaning, not in kind).
struct StoryEndingLine {
    int id = 0;
    std::string imagePath = kTestPicture;
};

// Its condition is written between the text cells and the two fixed last cells, so the row is not
// a StoryEndingLine row with a value appended.
struct CountEndingLine {
    int id = 0;
    std::string imagePath = kTestPicture;
    int condition = 0;
};

struct AchievementLine {
    int id = 0;
    int conditionType = 0, conditionValue = 0;
};

struct CharacterLine {
    int id = 0;
    std::string name = "人";
};

struct BuffLine {
    int id = 0;
    int landTax = 0, health = 0, subject = 0, people = 0, count = 0;
    bool isUp = true;
    const char* name = "增益";
};

namespace table_lines_detail {
inline std::string Cells() { return {}; }
inline std::string Cell(int v) { return std::to_string(v); }
// Booleans become words, whereas integers become digits; a flag declared as int would be written
// as 0 or 1 instead.
inline std::string Cell(bool v) { return v ? "True" : "False"; }
inline std::string Cell(const std::string& v) { return v; }
// Needed for literals and the const char* fields: without this overload a pointer would convert to
// bool rather than to std::string, and the cell would read "True".
inline std::string Cell(const char* v) { return v; }
// The first cell stands alone and each later one brings its comma, so no comma trails the row, yet
// empty cells keep their place: Cells(7, "a", "") gives "7,a,". The Cell overloads must stand
// above this template, because for built-in types such as int later ones are not found.
template <class First, class... Rest>
std::string Cells(const First& first, const Rest&... rest) {
    std::string line = Cell(first);
    ((line += ",", line += Cell(rest)), ...);
    return line;
}
} // namespace table_lines_detail

// The order of these arguments is the order of the columns. Many neighbours are ints, so the
// compiler accepts two that are swapped, and the values land in the wrong columns.
inline std::string TableLine(const MainEventLine& r) {
    return table_lines_detail::Cells(r.id, r.imagePath, r.eventText, r.rightText, r.rightNextId, r.rightEndingId1,
                                     r.rightEndingId2, r.rightBuffId, r.rightLandTax, r.rightHealth, r.rightSubject,
                                     r.rightPeople, r.leftText, r.leftNextId, r.leftEndingId1, r.leftEndingId2,
                                     r.leftBuffId, r.leftLandTax, r.leftHealth, r.leftSubject, r.leftPeople,
                                     r.characterId, r.endingStat, r.endingThreshold, r.isEntry, r.buffChance, r.course);
}

inline std::string TableLine(const BranchEventLine& r) {
    return table_lines_detail::Cells(r.id, r.imagePath, r.eventText, r.rightText, r.rightNextId, r.rightEndingId,
                                     r.rightBuffId, r.rightLandTax, r.rightHealth, r.rightSubject, r.rightPeople,
                                     r.leftText, r.leftNextId, r.leftEndingId, r.leftBuffId, r.leftLandTax,
                                     r.leftHealth, r.leftSubject, r.leftPeople, r.characterId, r.isEntry, r.buffChance,
                                     r.jumpGroup, r.group, r.course, r.stage);
}

inline std::string TableLine(const RandomEventLine& r) {
    return table_lines_detail::Cells(r.id, r.imagePath, r.eventText, r.rightText, r.rightEndingId, r.rightBuffId,
                                     r.rightLandTax, r.rightHealth, r.rightSubject, r.rightPeople, r.leftText,
                                     r.leftEndingId, r.leftBuffId, r.leftLandTax, r.leftHealth, r.leftSubject,
                                     r.leftPeople, r.characterId, r.buffChance, r.course, r.stage);
}

// The texts and the last two cells are fixed: id 5 gives "5," and the picture path, then
// "结局,结局文字,,0", where the double comma encloses the empty cell.
inline std::string TableLine(const StoryEndingLine& r) {
    return table_lines_detail::Cells(r.id, r.imagePath, "结局", "结局文字", "", 0);
}

// With id 2 and condition 10 the cells after the path are "结局,结局文字,10,,0".
inline std::string TableLine(const CountEndingLine& r) {
    return table_lines_detail::Cells(r.id, r.imagePath, "结局", "结局文字", r.condition, "", 0);
}

// The name is fixed and the cell after it empty: id 3, type 1 and value 50 give "3,成就,,1,50".
inline std::string TableLine(const AchievementLine& r) {
    return table_lines_detail::Cells(r.id, "成就", "", r.conditionType, r.conditionValue);
}

inline std::string TableLine(const CharacterLine& r) { return table_lines_detail::Cells(r.id, kTestPicture, r.name); }

// The description is a fixed text; the name can be set, and the flag closes the row as "True" or
// "False".
inline std::string TableLine(const BuffLine& r) {
    return table_lines_detail::Cells(r.id, kTestPicture, r.name, "说明", r.landTax, r.health, r.subject, r.people,
                                     r.count, r.isUp);
}
