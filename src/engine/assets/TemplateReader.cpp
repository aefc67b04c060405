/*
 * Builds object trees from JSON templates and scenes, and can list the sprites a scene shows
 * without building anything. Text first passes through Parse, which bounds its nesting before any
 * recursive walk. ReadObject then makes one object, attaches it to its parent and hands it to
 * ReadContent, which calls ReadObject again for the children. A Place travels down beside the JSON
 * node so that a failure can name the spot. When a read fails, the partly built tree is destroyed
 * from its root.
 */
#include "engine/assets/TemplateReader.h"

#include "engine/assets/AssetAddress.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

namespace engine {

namespace {

using Json = nlohmann::json;

// Where a value stands in a document: the address and a JSON pointer. The address is held by
// reference, so a Place must not outlive the string it was made from; places made for nested
// values bind to that same string.
struct Place {
    const std::string& address;
    std::string pointer;
    [[noreturn]] void Fail(const std::string& what) const {
        throw AssetError(address + ": at " + (pointer.empty() ? "/" : pointer) + ": " + what);
    }
};

// Arrays and objects nested deeper than this are refused: the object tree is read, copied and
// destroyed by recursion, and so are values in messages. The shipped templates nest 20 deep.
constexpr int kMaxDepth = 128;

// The text is valid JSON here, so brackets outside strings tell the depth exactly.
void CheckDepth(const std::string& text, const std::string& address) {
    int depth = 0, line = 1, column = 1;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // 128 open brackets pass and the 129th throws. Line and column advance only at the end
            // of the loop, so here they still name the bracket itself.
            if (++depth > kMaxDepth) {
                throw AssetError(address + ":" + std::to_string(line) + ":" + std::to_string(column) +
                                 ": arrays and objects are nested more than " + std::to_string(kMaxDepth) + " deep");
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
        if (c == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}

// "ADDRESS:LINE:COLUMN" of the byte at `offset`.
std::string PlaceOf(const std::string& text, size_t offset, const std::string& address) {
    offset = std::min(offset, text.size());
    int line = 1, column = 1;
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return address + ":" + std::to_string(line) + ":" + std::to_string(column);
}

// The NUL test is needed because strchr also finds the terminator of its string.
bool InNumber(char c) { return c != '\0' && std::strchr("0123456789.eE+-", c) != nullptr; }

// The offset of the first number outside strings that no double holds (1e390), or npos.
size_t FirstNumberOutOfRange(const std::string& text) {
    bool inString = false, escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            size_t end = i + 1;
            while (end < text.size() && InNumber(text[end])) ++end;
            std::string token = text.substr(i, end - i);
            // strtod leaves errno alone on success, so an older ERANGE would otherwise be taken
            // for this number's.
            errno = 0;
            double value = std::strtod(token.c_str(), nullptr);
            // ERANGE may also be set for a number too small to hold, such as 1e-400; only one that
            // became infinite counts here.
            if (errno == ERANGE && std::isinf(value)) return i;
            // The loop's own step then lands on the first character after the number.
            i = end - 1;
        }
    }
    return std::string::npos;
}

Json Parse(const std::string& text, const std::string& address) {
    try {
        Json root = Json::parse(text);
        // Must follow the parse, because counting brackets relies on the strings being well
        // formed.
        CheckDepth(text, address);
        return root;
    } catch (const Json::parse_error& e) {
        std::string what = e.what();
        if (auto p = what.find("syntax error"); p != std::string::npos) what = what.substr(p);
        // The parser counts bytes from 1, PlaceOf from 0: in "[1,]" the error is at byte 4, offset
        // 3, reported as column 4. A byte of 0 stays 0, as subtracting would wrap round.
        throw AssetError(PlaceOf(text, e.byte == 0 ? 0 : e.byte - 1, address) + ": malformed JSON: " + what);
    } catch (const Json::exception& e) {
        // A number beyond what a double holds is the reader's other refusal; it names no place.
        size_t at = FirstNumberOutOfRange(text);
        if (at != std::string::npos) {
            size_t end = at;
            while (end < text.size() && InNumber(text[end])) ++end;
            throw AssetError(PlaceOf(text, at, address) + ": the number " + text.substr(at, end - at) +
                             " is out of range");
        }
        throw AssetError(address + ": malformed JSON: " + e.what());
    }
}

// Applies the transform keys of a node; absent keys leave the transform as it was made. A value
// the registry refuses with invalid_argument becomes an AssetError carrying the place.
void ApplyTransform(const Json& node, GameObject* object, const Place& place) {
    Transform* t = object->transform();
    auto* rt = dynamic_cast<RectTransform*>(t);
    auto at = [&](const char* key) { return Place{place.address, place.pointer + "/" + key}; };
    try {
        if (node.contains("rot")) t->SetLocalEulerAngles(ComponentRegistry::ToVector3(node["rot"]));
        if (node.contains("scale")) t->SetLocalScale(ComponentRegistry::ToVector3(node["scale"]));
    } catch (const std::invalid_argument& e) {
        place.Fail(e.what());
    }
    const char* rectKeys[] = {"anchorMin", "anchorMax", "anchor", "stretch", "pivot", "size"};
    if (!rt) {
        // Rectangle keys on a plain transform are an error rather than ignored, so a misplaced
        // "plain" shows up at once.
        for (const char* key : rectKeys) {
            if (node.contains(key)) at(key).Fail("a plain transform has no rectangle");
        }
        if (node.contains("pos")) {
            try {
                t->SetLocalPosition(ComponentRegistry::ToVector3(node["pos"]));
            } catch (const std::invalid_argument& e) {
                at("pos").Fail(e.what());
            }
        }
        return;
    }
    auto read2 = [&](const char* key, auto apply) {
        if (!node.contains(key)) return;
        try {
            apply(ComponentRegistry::ToVector2(node[key]));
        } catch (const std::invalid_argument& e) {
            at(key).Fail(e.what());
        }
    };
    // Goes before the other rectangle keys because they refine it: "stretch" sets the anchors to
    // (0, 0) and (1, 1) and the size to zero, then an "anchorMin" of (0, 0.5) replaces just that
    // corner. In the same way "anchor" sets both corners before "anchorMin" and "anchorMax" are
    // read. A false "stretch" changes nothing.
    if (node.contains("stretch")) {
        try {
            if (ComponentRegistry::ToBool(node["stretch"])) {
                rt->SetAnchors({0, 0}, {1, 1});
                rt->SetSizeDelta({0, 0});
            }
        } catch (const std::invalid_argument& e) {
            at("stretch").Fail(e.what());
        }
    }
    read2("anchor", [&](Vector2 v) { rt->SetAnchors(v, v); });
    read2("anchorMin", [&](Vector2 v) { rt->SetAnchorMin(v); });
    read2("anchorMax", [&](Vector2 v) { rt->SetAnchorMax(v); });
    read2("pivot", [&](Vector2 v) { rt->SetPivot(v); });
    read2("size", [&](Vector2 v) { rt->SetSizeDelta(v); });
    if (node.contains("pos")) {
        try {
            Vector3 p = ComponentRegistry::ToVector3(node["pos"]);
            // The value is read as a Vector3 as for a plain transform, but only x and y are used.
            rt->SetAnchoredPosition(p.xy());
        } catch (const std::invalid_argument& e) {
            at("pos").Fail(e.what());
        }
    }
}

void ReadContent(const Json& node, const Place& place, GameObject* object);

// Makes the object of one node with everything below it. Keys, name and "plain" are checked before
// anything is created, so those failures need no cleanup. "plain" has to be known by then because
// the kind of transform is chosen at creation.
GameObject* ReadObject(const Json& node, const Place& place, GameObject* parent) {
    static const std::set<std::string> known = {"name",  "active",    "plain",      "pos",     "rot",
                                                "scale", "anchorMin", "anchorMax",  "anchor",  "stretch",
                                                "pivot", "size",      "components", "children"};
    if (!node.is_object()) place.Fail("an object is expected");
    for (auto it = node.begin(); it != node.end(); ++it) {
        if (!known.count(it.key())) place.Fail("unknown key \"" + it.key() + "\"");
    }
    if (!node.contains("name") || !node["name"].is_string()) place.Fail("\"name\" (a text) is required");
    bool plain = false;
    if (node.contains("plain")) {
        if (!node["plain"].is_boolean())
            Place{place.address, place.pointer + "/plain"}.Fail("true or false is expected");
        plain = node["plain"].get<bool>();
    }
    GameObject* object = GameObject::CreateAsset(
        node["name"].get<std::string>(), plain ? GameObject::TransformKind::Plain : GameObject::TransformKind::Rect);
    // Attached before its content is read, so that if the read fails the child is already part of
    // the tree that the root's call destroys.
    if (parent) object->transform()->SetParent(parent->transform(), false);
    try {
        ReadContent(node, place, object);
    } catch (...) {
        // A failed read leaves nothing behind: the children made so far go with their root.
        if (!parent) GameObject::Destroy(object);
        throw;
    }
    return object;
}

// The flags, the transform, the components and the children of an object just made.
void ReadContent(const Json& node, const Place& place, GameObject* object) {
    if (node.contains("active")) {
        if (!node["active"].is_boolean())
            Place{place.address, place.pointer + "/active"}.Fail("true or false is expected");
        object->SetActive(node["active"].get<bool>());
    }
    ApplyTransform(node, object, place);

    if (node.contains("components")) {
        const Json& list = node["components"];
        if (!list.is_array()) Place{place.address, place.pointer + "/components"}.Fail("a list is expected");
        for (size_t i = 0; i < list.size(); ++i) {
            Place cp{place.address, place.pointer + "/components/" + std::to_string(i)};
            const Json& c = list[i];
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) cp.Fail("{\"type\": ...} is expected");
            std::string type = c["type"].get<std::string>();
            if (!ComponentRegistry::Has(type)) cp.Fail("unknown component type \"" + type + "\"");
            Component* component = ComponentRegistry::Create(type, object);
            // The parser's objects are sorted by key, so properties are set in alphabetical order,
            // not in the order written: "color" comes before "sprite" wherever it stands in the
            // file.
            for (auto it = c.begin(); it != c.end(); ++it) {
                if (it.key() == "type") continue;
                Place pp{place.address, cp.pointer + "/" + it.key()};
                try {
                    ComponentRegistry::SetProperty(type, *component, it.key(), it.value());
                } catch (const ComponentRegistry::Unavailable& e) {
                    // An unavailable property is only logged and reading goes on with the next
                    // one. An AssetError passes through with its own message, while other standard
                    // exceptions gain the place of the property.
                    Debug::LogError(place.address + ": at " + pp.pointer + ": " + e.what());
                } catch (const AssetError&) {
                    throw;
                } catch (const std::exception& e) {
                    pp.Fail(e.what());
                }
            }
        }
    }
    if (node.contains("children")) {
        const Json& list = node["children"];
        if (!list.is_array()) Place{place.address, place.pointer + "/children"}.Fail("a list is expected");
        for (size_t i = 0; i < list.size(); ++i) {
            // Each level of children costs two levels of JSON nesting, the list and the object, so
            // the limit of 128 lets a template's objects nest at most 64 deep.
            ReadObject(list[i], Place{place.address, place.pointer + "/children/" + std::to_string(i)}, object);
        }
    }
}

} // namespace

GameObject* TemplateReader::ReadTemplate(const std::string& json, const std::string& address) {
    Json root = Parse(json, address);
    GameObject* object = nullptr;
    try {
        object = ReadObject(root, Place{address, ""}, nullptr);
    } catch (...) {
        throw;
    }
    return object;
}

// All or nothing: if the third object fails, ReadObject destroys that one and the handler here the
// two before it. Objects move into the scene only once the whole list is built. Other keys beside
// "objects" are ignored, unlike unknown keys inside an object.
std::vector<GameObject*> TemplateReader::ReadScene(const std::string& json, const std::string& address) {
    Json root = Parse(json, address);
    Place place{address, ""};
    if (!root.is_object() || !root.contains("objects") || !root["objects"].is_array()) {
        place.Fail("a scene is {\"objects\": [...]}");
    }
    std::vector<GameObject*> built;
    const Json& list = root["objects"];
    try {
        for (size_t i = 0; i < list.size(); ++i) {
            built.push_back(ReadObject(list[i], Place{address, "/objects/" + std::to_string(i)}, nullptr));
        }
    } catch (...) {
        for (GameObject* g : built) GameObject::Destroy(g);
        throw;
    }
    GameObject::MoveIntoScene(built);
    return built;
}

namespace {

std::string SceneText(const std::string& address) {
    auto file = AssetAddress::Resolve(address);
    if (!file) throw AssetError(address + ": scene file not found under " + AssetAddress::Root().string());
    // Binary mode keeps the bytes as they are in the file, so places in error messages match it.
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void CollectShownSprites(const Json& object, std::vector<std::string>& out) {
    // An inactive object hides its whole subtree, so the walk stops there. The object test must
    // come first, since value() throws on anything else; it also throws when "active" is not a
    // boolean, which SpritesShownBy catches.
    if (!object.is_object() || object.value("active", true) != true) return;
    if (auto components = object.find("components"); components != object.end() && components->is_array()) {
        for (const Json& c : *components) {
            auto sprite = c.is_object() ? c.find("sprite") : c.end();
            if (c.is_object() && sprite != c.end() && sprite->is_string() && !sprite->get<std::string>().empty()) {
                // An object's own sprites come before its children's, and a sprite used twice is
                // listed twice.
                out.push_back(sprite->get<std::string>());
            }
        }
    }
    if (auto children = object.find("children"); children != object.end() && children->is_array()) {
        for (const Json& child : *children) CollectShownSprites(child, out);
    }
}

} // namespace

std::vector<GameObject*> TemplateReader::LoadScene(const std::string& address) {
    return ReadScene(SceneText(address), address);
}

// Works on the JSON alone and creates no objects, so component types and unknown keys are not
// checked here.
std::vector<std::string> TemplateReader::SpritesShownBy(const std::string& sceneAddress) {
    std::vector<std::string> out;
    try {
        // Parse keeps the nesting within bounds, so the walk below cannot run deep.
        Json root = Parse(SceneText(sceneAddress), sceneAddress);
        if (!root.is_object()) return out;
        if (auto objects = root.find("objects"); objects != root.end() && objects->is_array()) {
            for (const Json& object : *objects) CollectShownSprites(object, out);
        } else {
            // A screen template: one object, its root.
            CollectShownSprites(root, out);
        }
    } catch (const std::exception&) {
        // Any failure gives an empty list, not the part collected before it; nothing is logged or
        // thrown on.
        out.clear();
    }
    return out;
}

} // namespace engine
