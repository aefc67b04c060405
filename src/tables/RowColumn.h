#pragma once

#include <cstddef>
#include <tuple>

// One column of a content table: the row field its cells are read into, and the field's name,
// which is also the field's key in the save file.
template <class Row, class Field>
struct RowColumn {
    const char* name;
    Field Row::*member;
};

// Each row type lists its columns in file order in a static Columns(), a tuple of RowColumn
// made with QM_COLUMN: the table reads a line's cells into them (CsvLine::ReadColumns), the
// save file writes and reads the fields by their names.
#define QM_COLUMN(Row, field) \
    RowColumn<Row, decltype(Row::field)> { #field, &Row::field }

template <class Row>
inline constexpr int kColumnCount = static_cast<int>(std::tuple_size_v<decltype(Row::Columns())>);
