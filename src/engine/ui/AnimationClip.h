#pragma once

#include "engine/scene/Vector3.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {

class GameObject;

// A key-framed animation of properties of an object and its children, played by Animation.
//
// Each curve drives one property of one object, named by a path from the animated object ("" is
// the object itself, "Front/Text" a grandchild). Properties and their values:
//   localPosition, localEulerAngles (degrees, interpolated as numbers, so 0 -> 180 turns half
//   way round), localScale, anchoredPosition, sizeDelta: a vector [x, y(, z)];
//   alpha: a number 0..1, the alpha of the object's canvas group, else of its graphic's colour;
//   active: a number, the object is active while it is 0.5 or more (always stepped).
// Between keys a value is interpolated linearly ("smooth": eased in and out); before the first
// key it is the first key's value, after the last the last's.
// Events call a named method on the animated object's components when the play passes their time.
class AnimationClip {
public:
    enum class Property { LocalPosition, LocalEulerAngles, LocalScale, AnchoredPosition, SizeDelta, Alpha, Active };
    enum class WrapMode { Once, Loop, ClampForever };
    enum class Interpolation { Linear, Smooth };

    struct Keyframe {
        float time = 0.0f;
        Vector3 value{};
    };
    struct Curve {
        std::string path;
        Property property = Property::LocalPosition;
        Interpolation interpolation = Interpolation::Linear;
        std::vector<Keyframe> keys; // in ascending time
    };
    struct Event {
        float time = 0.0f;
        std::string method;
    };

    std::string name;
    float length = 0.0f; // seconds; at least the time of the last key or event
    WrapMode wrapMode = WrapMode::Once;
    std::vector<Curve> curves;
    std::vector<Event> events; // in ascending time

    // Sets every curve's property on the objects under `root` to its value at `time` (seconds
    // from the clip's start). Curves whose path names no object are skipped.
    void Sample(GameObject* root, float time) const;
    // The value of one curve at `time`.
    static Vector3 Evaluate(const Curve& curve, float time);

    // Reads a clip from its template form:
    //   {"name": "Flip", "length": 0.5, "wrap": "Once",
    //    "curves": [{"path": "", "property": "localEulerAngles", "interpolation": "linear",
    //                "keys": [[0, [0, -180, 0]], [0.5, [0, 0, 0]]]}],
    //    "events": [{"time": 0.5, "method": "SetIsFront"}]}
    // Throws std::invalid_argument naming the fault (the template reader adds the place).
    static AnimationClip FromJson(const nlohmann::json& json);
};

} // namespace engine
