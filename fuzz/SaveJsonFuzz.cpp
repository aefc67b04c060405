// libFuzzer target for the save-file reader: the bytes of "SaveData.json" as the save manager
// reads them (a leading byte-order mark dropped), through the strict JSON parser into AllData.
// Bad input must end in SaveDataError and nothing else. Besides the sanitizers the target checks
// what must hold of every read:
//   - an error names the file and a place in it (line and column from 1, within the text);
//   - a save that was read writes as 7-bit ASCII, that text reads again, and writing what it
//     read gives the same bytes: nothing the reader accepts is changed by a save and a load.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/save/AllDataJson.h"
#include "core/save/SaveDataError.h"
#include "core/save/SaveDataManager.h"

namespace {

const std::string kFile = "/fuzz/SaveData.json";

void Check(bool condition) {
    if (!condition) std::abort();
}

size_t CountLines(std::string_view text) {
    size_t lines = 1;
    for (char c : text) lines += c == '\n' ? 1 : 0;
    return lines;
}

void CheckError(const SaveDataError& e, std::string_view text) {
    const std::string_view what = e.what();
    Check(what.substr(0, kFile.size()) == kFile);
    Check(e.line() >= 1 && static_cast<size_t>(e.line()) <= CountLines(text));
    // Columns count characters, so a column is never past the byte count of the text plus one.
    Check(e.column() >= 1 && static_cast<size_t>(e.column()) <= text.size() + 1);
}

bool IsAscii(std::string_view s) {
    for (char c : s) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // What SaveDataManager::LoadData hands the reader.
    if (text.starts_with(SaveDataManager::kByteOrderMark)) text.remove_prefix(3);

    AllData first;
    try {
        first = AllDataJson::Read(text, kFile);
    } catch (const SaveDataError& e) {
        CheckError(e, text);
        return 0;
    }

    const std::string written = AllDataJson::Write(first);
    Check(IsAscii(written));
    AllData second;
    try {
        second = AllDataJson::Read(written, kFile);
    } catch (const SaveDataError&) {
        std::abort(); // the game could not read back the save it has just written
    }
    Check(AllDataJson::Write(second) == written);
    return 0;
}
