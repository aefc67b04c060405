#pragma once

#include <cassert>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

// One data line of a content table, split at its commas, read cell by cell in column
// order. The cells are views into the table text, which must outlive the line.
//
//   CsvLine line(address, 7, text, kColumnCount<BuffRow>);
//   line.ReadColumns(row);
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
    void Next(int32_t& field) {
        // Nearly every cell is a short plain number: read it here. Nine digits cannot leave
        // the 32-bit range.
        const std::string_view cell = Take();
        const char* p = cell.data();
        const char* const end = p + cell.size();
        const bool negative = p != end && *p == '-';
        if (negative) ++p;
        if (p != end && end - p <= 9) {
            int32_t value = 0;
            while (p != end && static_cast<unsigned>(*p - '0') <= 9) value = value * 10 + (*p++ - '0');
            if (p == end) {
                field = negative ? -value : value;
                return;
            }
        }
        ReadInteger(cell, field);
    }

    void Next(bool& field);

    void Next(std::string& field) {
        const bool escaped = (escaped_ >> next_) & 1u;
        const std::string_view cell = Take();
        if (escaped) {
            ReadEscapedText(cell, field);
        } else {
            // Constructing and moving takes the short path of std::string; assign() goes
            // through the general replace.
            field = std::string(cell.data(), cell.size());
        }
    }

    // Reads the next cells into the row's columns (Row::Columns(), see RowColumn), in order.
    template <class Row>
    void ReadColumns(Row& row) {
        std::apply([&](const auto&... column) { (Next(row.*column.member), ...); }, Row::Columns());
    }

    int LineNumber() const { return lineNumber_; }

private:
    std::string_view Take() {
        assert(next_ < columns_ && "a row reads more fields than its table has columns");
        const Cell& cell = cells_[next_++];
        return {cell.data, cell.size};
    }
    // The general integer rule (white space, a plus sign, the range), for the cells that the
    // quick path of Next does not take.
    void ReadInteger(std::string_view cell, int32_t& field) const;
    void ReadEscapedText(std::string_view cell, std::string& field) const;
    [[noreturn]] void Fail(std::string_view what) const;

    std::string_view address_;
    int lineNumber_;
    int columns_;
    int next_ = 0;
    // Plain pointers and sizes rather than string_views: the array is left uninitialised,
    // since zeroing it for every line cost more than reading the line's numbers.
    struct Cell {
        const char* data;
        size_t size;
        operator std::string_view() const { return {data, size}; }
    };
    Cell cells_[kMaxColumns];
    uint32_t escaped_ = 0; // bit c: cell c holds a backslash
};
