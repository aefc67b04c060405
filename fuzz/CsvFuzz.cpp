// libFuzzer target for the content-table reader: the line and cell splitting, the integer,
// boolean and text cells and the escape decoder. The input is read as a branch event table
// (26 columns, every cell type) and as a buff table (10 columns), and each text is also fed
// to the escape decoder on its own. Bad input must end in TableParseError and nothing else;
// besides the sanitizers, the target checks what must hold of every successful read.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/scene/Debug.h"
#include "tables/BranchEventTable.h"
#include "tables/BuffTable.h"
#include "tables/CsvEscape.h"
#include "tables/TableParseError.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

bool IsUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        size_t length;
        char32_t c;
        if (b < 0x80) {
            ++i;
            continue;
        } else if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
            c = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            c = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            c = b & 0x07;
        } else {
            return false;
        }
        if (s.size() - i < length) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80) return false;
            c = (c << 6) | (t & 0x3F);
        }
        if ((length == 3 && c < 0x800) || (length == 4 && (c < 0x10000 || c > 0x10FFFF)) ||
            (c >= 0xD800 && c <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

// Rows whose text cells must have come out of the input: never longer than it, and valid
// UTF-8 when the input is.
void CheckText(const std::string& text, size_t inputSize, bool inputIsUtf8) {
    Check(text.size() <= inputSize);
    if (inputIsUtf8) Check(IsUtf8(text));
}

// After a successful read, every id finds the last row that has it.
template <class Table, class Rows>
void CheckIndex(const Table& table, const Rows& rows) {
    std::unordered_map<int32_t, const void*> last;
    for (const auto& row : rows) last[row->id] = &*row;
    for (const auto& [id, row] : last) Check(table.GetRow(id) == row);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetEcho(false); // BranchEventTable logs a line per parse
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const bool utf8 = IsUtf8(input);

    std::string decoded;
    if (CsvEscape::Decode(input, decoded))
        CheckText(decoded, size, utf8);
    else
        Check(decoded.size() <= size);

    {
        BranchEventTable table;
        bool ok = true;
        try {
            table.SetData(input);
        } catch (const TableParseError& e) {
            ok = false;
            Check(e.line() > 4);
            Check(std::string_view(e.what()).substr(0, table.Address().size()) == table.Address());
        }
        for (const auto& row : table.GetRows()) {
            CheckText(row->imagePath, size, utf8);
            CheckText(row->eventText, size, utf8);
            CheckText(row->rightText, size, utf8);
            CheckText(row->leftText, size, utf8);
        }
        if (ok)
            CheckIndex(table, table.GetRows());
        else if (!table.GetRows().empty())
            Check(table.GetRow(table.GetRows().front()->id) == nullptr);
    }
    {
        BuffTable table;
        bool ok = true;
        try {
            table.SetData(input);
        } catch (const TableParseError& e) {
            ok = false;
            Check(e.column() >= 0 && e.column() <= 10);
        }
        const auto rows = table.GetAllRows();
        for (const BuffRow* row : rows) {
            CheckText(row->iconPath, size, utf8);
            CheckText(row->name, size, utf8);
            CheckText(row->description, size, utf8);
        }
        if (ok) CheckIndex(table, rows);
    }
    return 0;
}
