#pragma once

#include "engine/scene/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Vector2.h"
#include "engine/scene/Vector3.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

// Makes components by type name for the template reader, and sets their properties from JSON.
// The engine registers its own types; the game registers its components at start-up.
//
//   ComponentRegistry::Register<Image>("Image", {
//       {"color", [](Image& c, const nlohmann::json& v) { c.color = ComponentRegistry::ToColor(v); }},
//   });
class ComponentRegistry {
public:
    // Thrown by a setter whose value names something that cannot be had now (a picture that is
    // missing or refused): the template reader logs it with the file and the property and reads
    // on, the property left as the setter left it. Any other exception fails the template.
    class Unavailable : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    using Json = nlohmann::json;
    template <class T>
    using Property = std::function<void(T&, const Json&)>;

    template <class T>
    static void Register(const std::string& typeName, std::map<std::string, Property<T>> properties = {}) {
        Entry entry;
        entry.create = [](GameObject* owner) -> Component* { return owner->AddComponent<T>(); };
        for (auto& property : properties) {
            const std::string& name = property.first;
            // "type" names the component in a template; a property of that name could never be set.
            if (name == "type") throw std::logic_error(typeName + ": a property cannot be called \"type\"");
            Property<T> setter = property.second;
            entry.properties[name] = [setter](Component& c, const Json& v) { setter(static_cast<T&>(c), v); };
        }
        Entries()[typeName] = std::move(entry);
    }

    static bool Has(const std::string& typeName);
    // Adds a component of the named type to `owner`; throws std::invalid_argument for an
    // unknown type.
    static Component* Create(const std::string& typeName, GameObject* owner);
    // Throws std::invalid_argument for an unknown property, and whatever the setter throws for a
    // bad value.
    static void SetProperty(const std::string& typeName, Component& component, const std::string& property,
                            const Json& value);

    // Value readers for setters; they throw std::invalid_argument on a value of the wrong shape
    // or beyond its type (an integer outside 32 bits, a number a float cannot hold).
    static float ToFloat(const Json& v);
    static int ToInt(const Json& v);
    static bool ToBool(const Json& v);
    static std::string ToString(const Json& v);
    static Vector2 ToVector2(const Json& v);
    static Vector3 ToVector3(const Json& v);
    // "#RRGGBB", "#RRGGBBAA" (hexadecimal digits only) or [r, g, b, a] with channels from 0 to 1.
    static Color ToColor(const Json& v);

private:
    struct Entry {
        std::function<Component*(GameObject*)> create;
        std::map<std::string, std::function<void(Component&, const Json&)>> properties;
    };
    static std::map<std::string, Entry>& Entries();
};

} // namespace engine
