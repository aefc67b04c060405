#pragma once

#include <string>
#include <string_view>
#include <vector>

// Splits UTF-8 text into its characters, each as its own short string.
class Utf8Chars {
public:
    static std::vector<std::string> Split(std::string_view text) {
        std::vector<std::string> out;
        for (size_t i = 0; i < text.size();) {
            unsigned char lead = static_cast<unsigned char>(text[i]);
            size_t len = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            out.emplace_back(text.substr(i, len));
            i += len;
        }
        return out;
    }
};
