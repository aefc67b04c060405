#include "core/save/JsonPlainBytes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Printable ASCII but the quote and the backslash: the bytes a save's strings hold as themselves.
bool Plain(int byte) { return byte >= 0x20 && byte <= 0x7E && byte != '"' && byte != '\\'; }

TEST(JsonPlainBytesTest, CountsThePlainBytesBeforeTheFirstOtherForEveryByteAtEveryPlace) {
    for (size_t place = 0; place < JsonPlainBytes::kWord; ++place) {
        for (int byte = 0; byte < 256; ++byte) {
            std::string word(JsonPlainBytes::kWord, 'a');
            word[place] = static_cast<char>(byte);
            EXPECT_EQ(JsonPlainBytes::PlainPrefix(word.data()), Plain(byte) ? JsonPlainBytes::kWord : place)
                << "byte " << byte << " at " << place;
            // Bytes that are not plain after the first count for nothing.
            for (char later : {'"', '\x01', '\xFF'}) {
                if (place + 1 == JsonPlainBytes::kWord) break;
                word[JsonPlainBytes::kWord - 1] = later;
                EXPECT_EQ(JsonPlainBytes::PlainPrefix(word.data()), Plain(byte) ? JsonPlainBytes::kWord - 1 : place)
                    << "byte " << byte << " at " << place << " and " << int(later) << " last";
            }
        }
    }
}

} // namespace
