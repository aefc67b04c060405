#pragma once

#include <string>
#include <string_view>

// The backslash escapes of the tables' text cells.
//
//   \n \r \t \f \v \a \b \e   line feed, carriage return, tab, U+000C, U+000B, U+0007,
//                             U+0008, U+001B
//   \ and 1 to 3 octal digits the character of that value, low 8 bits kept (\101 is A)
//   \xHH                      the character U+00HH (exactly two hex digits)
//   \uHHHH                    the character U+HHHH (exactly four hex digits); a pair of
//                             escaped UTF-16 surrogates gives the one character they encode
//   \cX                       X from U+0040 to U+005F, or a lower-case letter counted as
//                             upper case: X's code minus 64 (\cA is U+0001)
//   \ and a non-word char     that character itself (\\ is one backslash, \, a comma)
//   \ as the last char        dropped
//
// Everything else after a backslash fails: a word character (a letter of any script, a
// digit, the underscore) other than those above, \x or \u without enough hex digits, \c
// without a suitable character, and an escaped surrogate that is not half of a pair.
// Decoded characters are written as UTF-8; text outside escapes is copied byte for byte.
class CsvEscape {
public:
    // Replaces `out` with the decoded `cell`. Returns false on a bad escape; `out` then
    // holds the part decoded so far. The decoded text is never longer than the cell.
    static bool Decode(std::string_view cell, std::string& out);

    // Letters of any script, combining marks, decimal digits and connector punctuation
    // (the underscore among them). Outside ASCII the test is by Unicode block: the
    // punctuation, symbol, emoji and private-use ranges count as non-word characters,
    // everything else (Chinese characters, kana, other alphabets) as word characters.
    static bool IsWordChar(char32_t c);
};
