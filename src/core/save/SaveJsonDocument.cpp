/*
 * Converts the flat node array into a tree of values and byte offsets into lines and columns.
 * ToValue walks the nodes in document order with one PlaceCounter passed down the recursion, so
 * the whole tree costs a single scan of the text. PlaceIn starts a fresh counter for one offset.
 * Find steps from sibling to sibling and never looks inside them.
 */
#include "core/save/SaveJsonDocument.h"

namespace {

using Node = SaveJsonDocument::Node;

// Line and column of offsets met in increasing order, each counted on from the one before.
class PlaceCounter {
public:
    explicit PlaceCounter(std::string_view text) : text_(text) {}

    // The counter cannot go back: an offset below the last one gets the place already reached, and
    // one past the end gets the end.
    void Set(SaveJsonValue& value, size_t offset) {
        for (; pos_ < offset && pos_ < text_.size(); ++pos_) {
            const auto c = static_cast<unsigned char>(text_[pos_]);
            if (c == '\n') {
                ++line_;
                column_ = 1;
            } else if ((c & 0xC0) != 0x80) {
                ++column_;
            }
        }
        value.line = line_;
        value.column = column_;
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
    int line_ = 1;
    int column_ = 1;
};

void Convert(const SaveJsonDocument& document, const Node& node, SaveJsonValue& value, PlaceCounter& places) {
    using Kind = SaveJsonValue::Kind;
    places.Set(value, node.offset);
    value.kind = node.kind;
    switch (node.kind) {
    case Kind::Null: break;
    case Kind::Bool: value.boolean = node.flag; break;
    case Kind::Number:
        value.integral = node.flag;
        value.text = document.Text(node);
        break;
    case Kind::String: value.text = document.Text(node); break;
    case Kind::Array:
        value.items.resize(node.count);
        // After the last item, child points just past the array's subtree and is not read again.
        for (const Node* child = node.FirstChild(); SaveJsonValue & item : value.items) {
            Convert(document, *child, item, places);
            child = child->Next();
        }
        break;
    case Kind::Object:
        value.members.resize(node.count);
        for (const Node* child = node.FirstChild(); SaveJsonMember & member : value.members) {
            member.first = document.Key(*child);
            Convert(document, *child, member.second, places);
            child = child->Next();
        }
        break;
    }
}

} // namespace

const Node* SaveJsonDocument::Find(const Node& object, std::string_view name) const {
    if (object.kind != Kind::Object) return nullptr;
    const Node* found = nullptr;
    const Node* child = object.FirstChild();
    for (uint32_t i = 0; i < object.count; ++i, child = child->Next()) {
        // No break here, so the last duplicate wins: {"a":1,"a":2} gives the node of 2.
        if (Key(*child) == name) found = child;
    }
    return found;
}

std::pair<int, int> SaveJsonDocument::PlaceIn(std::string_view text, size_t offset) {
    SaveJsonValue value;
    PlaceCounter(text).Set(value, offset);
    return {value.line, value.column};
}

SaveJsonValue SaveJsonDocument::ToValue() const {
    SaveJsonValue root;
    PlaceCounter places(text_);
    Convert(*this, Root(), root, places);
    return root;
}
