/*
 * Composes the full message in free functions, because std::runtime_error needs its text before
 * the members exist; the parts are then stored again for the accessors.
 */
#include "tables/TableParseError.h"

namespace {

std::string Prefix(std::string_view address, int line) {
    std::string text(address);
    text += ':';
    text += std::to_string(line);
    text += ": ";
    return text;
}

std::string LineMessage(std::string_view address, int line, std::string_view what) {
    std::string text = Prefix(address, line);
    text += what;
    return text;
}

// Quotes the cell unchanged, so an empty cell shows as "".
std::string CellMessage(std::string_view address, int line, int column, std::string_view cell, std::string_view what) {
    std::string text = Prefix(address, line);
    text += "column ";
    text += std::to_string(column);
    text += ": \"";
    text += cell;
    text += "\" ";
    text += what;
    return text;
}

} // namespace

// The address is copied, so the exception can outlive the table that threw it; column_ keeps its
// initial 0.
TableParseError::TableParseError(std::string_view address, int line, std::string_view what)
    : std::runtime_error(LineMessage(address, line, what)), address_(address), line_(line) {}

TableParseError::TableParseError(std::string_view address, int line, int column, std::string_view cell,
                                 std::string_view what)
    : std::runtime_error(CellMessage(address, line, column, cell, what)),
      address_(address),
      line_(line),
      column_(column) {}
