#include "tables/CsvReader.h"

std::string CsvReader::Clean(std::string_view raw) {
    std::string out;
    out.resize(raw.size());
    char* d = out.data();
    // Branch-free: every byte is written, and the write position only moves past the
    // bytes that stay.
    for (const char c : raw) {
        *d = c;
        d += (c != '\r') & (c != '"');
    }
    out.resize(static_cast<size_t>(d - out.data()));
    return out;
}

CsvReader::CsvReader(std::string_view text) : text_(text) {}

bool CsvReader::Next(std::string_view& line, int& lineNumber) {
    if (!started_) {
        started_ = true;
        for (int k = 0; k < kHeaderLines; ++k) {
            const size_t lf = text_.find('\n', pos_);
            if (lf == std::string_view::npos) {
                pos_ = text_.size();
                return false;
            }
            pos_ = lf + 1;
        }
        lineNumber_ = kHeaderLines;
    }
    if (pos_ >= text_.size()) return false;
    const size_t lf = text_.find('\n', pos_);
    if (lf == std::string_view::npos) return false;  // the unterminated remainder
    line = text_.substr(pos_, lf - pos_);
    lineNumber = ++lineNumber_;
    pos_ = lf + 1;
    return true;
}
