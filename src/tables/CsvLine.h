#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// One data line of a content table, split at its commas, read cell by cell in column
// order. The cells are views into the table text, which must outlive the line.
//
//   CsvLine line(address, 7, text, 10);
//   line.Read(row.id, row.iconPath, row.name, ...);
//
// Every fault throws TableParseError naming the address, the line and, for a bad cell,
// its column and its text.
class CsvLine {
public:
    static constexpr int kMaxColumns = 32;

    // Splits `text` into its first `columns` cells; cells after them are ignored. Throws when
    // the line is empty or has fewer cells.
    CsvLine(std::string_view address, int lineNumber, std::string_view text, int columns);

    // Reads the next cell into the field, by the field's type:
    //  - integer: optional white space, an optional + or -, decimal digits, optional white
    //    space, within the 32-bit range;
    //  - boolean: "true" or "false" in any letter case, white space around it allowed;
    //  - text: the cell with its backslash escapes decoded (see CsvEscape).
    void Next(int32_t& field);
    void Next(bool& field);
    void Next(std::string& field);

    template <class... Fields>
    void Read(Fields&... fields) {
        (Next(fields), ...);
    }

    // Cells read so far.
    int CellsRead() const { return next_; }
    int LineNumber() const { return lineNumber_; }

private:
    std::string_view Take();
    [[noreturn]] void Fail(std::string_view what) const;

    std::string_view address_;
    int lineNumber_;
    int columns_;
    int next_ = 0;
    std::array<std::string_view, kMaxColumns> cells_;
};
