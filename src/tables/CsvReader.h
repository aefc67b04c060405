#pragma once

#include <string>
#include <string_view>

// The line structure of a content table. A table file is UTF-8 text: four header lines
// that are never read, then one data line per row, each ending in a line feed. Carriage
// returns and double quotes are removed everywhere before anything else (there is no
// quoting). The piece after the last line feed is never read, so a last line without a
// line feed is ignored.
class CsvReader {
public:
    static constexpr int kHeaderLines = 4;

    // The text with every carriage return and every double quote removed.
    static std::string Clean(std::string_view raw);

    // `text` is cleaned text; it must outlive the reader.
    explicit CsvReader(std::string_view text);

    // Moves to the next data line. Returns false when there is none; otherwise `line` is the
    // line without its line feed and `lineNumber` its line in the file, from 1.
    bool Next(std::string_view& line, int& lineNumber);

private:
    std::string_view text_;
    size_t pos_ = 0;
    int lineNumber_ = 0; // of the last line handed out
    bool started_ = false;
};
