#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// One value of a parsed save file, with the place where it begins (1-based line and column,
// columns counted in characters), so that a reader can say where a wrong value stands.
// Numbers keep their literal text; objects keep their members in file order, duplicates
// included (Find gives the last one, as a later key overrides an earlier one).
struct SaveJsonMember;

struct SaveJsonValue {
    enum class Kind : uint8_t { Null, Bool, Number, String, Array, Object };

    Kind kind = Kind::Null;
    int line = 1;
    int column = 1;
    bool boolean = false;
    bool integral = false; // a Number without fraction and exponent
    std::string text; // a String's decoded UTF-8, or a Number's literal
    std::vector<SaveJsonValue> items;
    // A std::pair of this type would need the type complete; the member struct does not.
    std::vector<SaveJsonMember> members;

    // The member with exactly this key (letter case matters), the last of several; nullptr
    // when there is none.
    const SaveJsonValue* Find(const std::string& key) const;

    // "null", "a boolean", "a number", "a string", "an array", "an object": for messages.
    static const char* KindName(Kind kind) {
        switch (kind) {
        case Kind::Null: return "null";
        case Kind::Bool: return "a boolean";
        case Kind::Number: return "a number";
        case Kind::String: return "a string";
        case Kind::Array: return "an array";
        case Kind::Object: return "an object";
        }
        return "a value";
    }
};

// One member of an object: its key and its value.
struct SaveJsonMember {
    std::string first;
    SaveJsonValue second;
};

inline const SaveJsonValue* SaveJsonValue::Find(const std::string& key) const {
    for (auto it = members.rbegin(); it != members.rend(); ++it) {
        if (it->first == key) return &it->second;
    }
    return nullptr;
}
