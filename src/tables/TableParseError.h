#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// A content table that cannot be read. The message names the table's address, the
// line of the file (from 1) and, for a fault in one cell, the column (from 0, as the tables number their columns) and the
// cell itself:
//   Assets/HotUpDate/Tables/Buff.CSV:7: column 4: "abc" is not an integer
//   Assets/HotUpDate/Tables/Buff.CSV:7: line has 3 cells, 10 expected
class TableParseError : public std::runtime_error {
public:
    // A fault of the whole line.
    TableParseError(std::string_view address, int line, std::string_view what);
    // A fault of one cell; `column` counts from 0.
    TableParseError(std::string_view address, int line, int column, std::string_view cell, std::string_view what);

    const std::string& address() const { return address_; }
    int line() const { return line_; }
    // 0 when the fault is not in one cell.
    int column() const { return column_; }

private:
    std::string address_;
    int line_ = 0;
    int column_ = 0;
};
