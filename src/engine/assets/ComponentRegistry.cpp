/*
 * Maps component type names to a creator and a set of property setters, and converts JSON values
 * for those setters. Registration fills the table; a caller then makes a component with Create and
 * passes its properties one at a time to SetProperty, whose setters can use the To... readers.
 * Unknown names and unsuitable values are reported as std::invalid_argument, with the offending
 * name or value quoted in the message.
 */
#include "engine/assets/ComponentRegistry.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

// A number that a float holds without overflowing to infinity.
bool IsFloat(const nlohmann::json& v) { return v.is_number() && std::fabs(v.get<double>()) <= FLT_MAX; }

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

} // namespace

// The map is built on first use, so a registration made during static initialisation finds it
// ready.
std::map<std::string, ComponentRegistry::Entry>& ComponentRegistry::Entries() {
    static std::map<std::string, Entry> entries;
    return entries;
}

bool ComponentRegistry::Has(const std::string& typeName) { return Entries().count(typeName) != 0; }

Component* ComponentRegistry::Create(const std::string& typeName, GameObject* owner) {
    auto it = Entries().find(typeName);
    if (it == Entries().end()) throw std::invalid_argument("unknown component type \"" + typeName + "\"");
    return it->second.create(owner);
}

// The component must be of the type registered under typeName: the stored setter casts to that
// type without a check. Both names are looked up before the setter runs, so an unknown one leaves
// the component unchanged.
void ComponentRegistry::SetProperty(const std::string& typeName, Component& component, const std::string& property,
                                    const Json& value) {
    auto it = Entries().find(typeName);
    if (it == Entries().end()) throw std::invalid_argument("unknown component type \"" + typeName + "\"");
    auto p = it->second.properties.find(property);
    if (p == it->second.properties.end()) {
        throw std::invalid_argument("unknown property \"" + property + "\" of " + typeName);
    }
    p->second(component, value);
}

// Integers are accepted too. A value such as 1e39 or -1e39 is a valid JSON number but lies beyond
// FLT_MAX, so it is refused instead of being narrowed.
float ComponentRegistry::ToFloat(const Json& v) {
    if (!v.is_number()) throw std::invalid_argument("a number is expected, not " + v.dump());
    if (!IsFloat(v)) throw std::invalid_argument("the number " + v.dump() + " is too large");
    return v.get<float>();
}

// The JSON number 2.0 is refused, because it is stored as a floating-point value.
int ComponentRegistry::ToInt(const Json& v) {
    if (!v.is_number_integer()) throw std::invalid_argument("an integer is expected, not " + v.dump());
    // Unsigned values are compared as unsigned: 18446744073709551615 read as int64_t would become
    // -1 and pass the range test.
    bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX)
                                       : v.get<int64_t>() >= INT_MIN && v.get<int64_t>() <= INT_MAX;
    if (!fits) throw std::invalid_argument("the integer " + v.dump() + " is out of range (32 bits)");
    return v.get<int>();
}

bool ComponentRegistry::ToBool(const Json& v) {
    if (!v.is_boolean()) throw std::invalid_argument("true or false is expected, not " + v.dump());
    return v.get<bool>();
}

std::string ComponentRegistry::ToString(const Json& v) {
    if (!v.is_string()) throw std::invalid_argument("a text is expected, not " + v.dump());
    return v.get<std::string>();
}

Vector2 ComponentRegistry::ToVector2(const Json& v) {
    if (!v.is_array() || v.size() != 2 || !IsFloat(v[0]) || !IsFloat(v[1])) {
        throw std::invalid_argument("[x, y] is expected, not " + v.dump());
    }
    return {v[0].get<float>(), v[1].get<float>()};
}

// Two numbers are enough, with z then 0: [4, 5] gives (4, 5, 0).
Vector3 ComponentRegistry::ToVector3(const Json& v) {
    if (!v.is_array() || (v.size() != 3 && v.size() != 2)) {
        throw std::invalid_argument("[x, y, z] is expected, not " + v.dump());
    }
    for (const auto& e : v) {
        if (!IsFloat(e)) throw std::invalid_argument("[x, y, z] is expected, not " + v.dump());
    }
    return {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : 0.0f};
}

Color ComponentRegistry::ToColor(const Json& v) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        // Exactly six or eight hexadecimal digits: no sign, space or "0x" that a number parse lets by.
        bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#';
        // The size test comes first, so neither s[0] nor this loop reads a string of the wrong
        // length. The loop stops at the first character that is not a digit, and the text then
        // falls through to the throw at the end.
        for (size_t i = 1; hex && i < s.size(); ++i) hex = IsHexDigit(s[i]);
        if (hex) {
            // Eight digits fill 32 bits, which unsigned long can hold. For "#11223380" the shift
            // leaves 0x112233 as the colour, and the low byte 0x80 gives an alpha of 128 / 255,
            // about 0.5.
            unsigned long value = std::stoul(s.substr(1), nullptr, 16);
            if (s.size() == 7) return Color::FromHex(static_cast<uint32_t>(value));
            return Color::FromHex(static_cast<uint32_t>(value >> 8), float(value & 0xFF) / 255.0f);
        }
    } else if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        // One unsuitable element sends the array to the final throw, which quotes the whole value.
        // Without a fourth number alpha is 1, so [1, 0, 0] is opaque.
        bool ok = true;
        for (const auto& e : v) ok = ok && IsFloat(e);
        if (ok)
            return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f};
    }
    throw std::invalid_argument("a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] is expected, not " + v.dump());
}

} // namespace engine
