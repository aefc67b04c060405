#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "core/save/SaveJsonValue.h"

// A parsed JSON text (see SaveJsonParser) as one flat array of nodes in document order: a node
// is followed by the nodes of its items or members, so the children of `n` run from n + 1 and
// each next sibling is `size` nodes further. Strings without escapes are views into the text
// parsed, which must outlive the document; decoded strings live in the document. A node keeps
// the byte offset where its value begins; the line and column are worked out from it only when
// asked (for an error message).
class SaveJsonDocument {
public:
    using Kind = SaveJsonValue::Kind;

    // A string of the document: `length` bytes from `at` in the text, or in the decoded
    // strings when at's top bit is set.
    struct Piece {
        uint32_t at = 0;
        uint32_t length = 0;
    };

    // 32 bytes: a save has one for every value.
    struct Node {
        uint32_t offset = 0; // of the value's first byte in the text
        uint32_t size = 1; // this node and all nodes below it
        uint32_t count = 0; // an array's items or an object's members
        Kind kind = Kind::Null;
        bool flag = false; // a Bool's value; a Number's "integral" (no fraction, no exponent)
        Piece key; // the member name, when the node is a member of an object
        Piece text; // a String's decoded UTF-8, or a Number's literal

        const Node* FirstChild() const { return this + 1; }
        const Node* Next() const { return this + size; }
    };

    std::string_view Key(const Node& node) const { return View(node.key); }
    std::string_view Text(const Node& node) const { return View(node.text); }
    // The member of `object` with exactly this key, the last of several; nullptr when there is
    // none or the node is no object.
    const Node* Find(const Node& object, std::string_view name) const;

    SaveJsonDocument(SaveJsonDocument&&) = default;
    SaveJsonDocument& operator=(SaveJsonDocument&&) = default;

    const Node& Root() const { return nodes_.front(); }
    std::string_view Text() const { return text_; }

    // 1-based line and column of a byte offset of the text, columns counted in characters (the
    // continuation bytes of a UTF-8 sequence add nothing).
    std::pair<int, int> Place(size_t offset) const { return PlaceIn(text_, offset); }
    static std::pair<int, int> PlaceIn(std::string_view text, size_t offset);

    // The tree form of the document, each value with its line and column.
    SaveJsonValue ToValue() const;

private:
    friend class SaveJsonParser;
    explicit SaveJsonDocument(std::string_view text) : text_(text) {}

    static constexpr uint32_t kDecoded = 0x80000000u;
    std::string_view View(Piece piece) const {
        const char* base = piece.at & kDecoded ? decoded_.get() : text_.data();
        return std::string_view(base + (piece.at & ~kDecoded), piece.length);
    }

    std::string_view text_;
    std::vector<Node> nodes_;
    // The decoded strings, one after another; made at the first escape, as long as the text (a
    // decoded string is never longer than its JSON form), so that it never moves.
    std::unique_ptr<char[]> decoded_;
    size_t decodedUsed_ = 0;
};
