#pragma once

#include <cstdint>
#include <string>

// A character of the character book, one line of CharacterIBook.CSV.
// Fields in column order; the field names are also the keys of the saved row.
struct CharacterIBookRow {
    int32_t id = 0;
    std::string imagePath;
    std::string name;
};
