#include "core/boot/BootFailureText.h"

#include <filesystem>
#include <string_view>

namespace {

// The length of the run of digits at `at` (0 when there is none).
size_t DigitsAt(std::string_view s, size_t at) {
    size_t n = 0;
    while (at + n < s.size() && s[at + n] >= '0' && s[at + n] <= '9') ++n;
    return n;
}

struct Place {
    std::string file, line, column, what;
};

// Splits "FILE:LINE: WHAT" or "FILE:LINE:COLUMN: WHAT" at the first colon that such a place
// follows (FILE is one line, not empty; WHAT may be anything, lines included).
bool SplitPlace(std::string_view s, Place& out) {
    for (size_t colon = s.find(':', 1); colon != std::string_view::npos; colon = s.find(':', colon + 1)) {
        if (s.substr(0, colon).find_first_of("\r\n") != std::string_view::npos) return false;
        size_t line = colon + 1, lineDigits = DigitsAt(s, line);
        if (lineDigits == 0) continue;
        size_t after = line + lineDigits;
        size_t columnDigits = s.compare(after, 1, ":") == 0 ? DigitsAt(s, after + 1) : 0;
        size_t rest = columnDigits > 0 ? after + 1 + columnDigits : after;
        if (s.compare(rest, 2, ": ") != 0) continue;
        out.file = std::string(s.substr(0, colon));
        out.line = std::string(s.substr(line, lineDigits));
        out.column = std::string(s.substr(after + 1, columnDigits));
        out.what = std::string(s.substr(rest + 2));
        return true;
    }
    return false;
}

} // namespace

std::string BootFailureText::Describe(const std::string& message) {
    Place place;
    if (!SplitPlace(message, place)) {
        return message.empty() ? std::string("原因不明") : "错误：" + message;
    }
    std::string where = "第 " + place.line + " 行";
    if (!place.column.empty()) where += "，第 " + place.column + " 列";
    return "出错的文件：" + place.file + "\n出错的位置：" + where + "\n错误：" + place.what;
}

std::string BootFailureText::SaveNote(const std::string& savePath) {
    return "\n存档所在的文件夹：" + std::filesystem::path(savePath).parent_path().string() +
           "\n存档保持原样，没有被覆盖。";
}
