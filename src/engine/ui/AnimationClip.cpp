/*
 * Evaluates key-framed curves, writes the results to scene objects and builds clips from JSON.
 * Sample finds the object of each curve by its path and passes the value from Evaluate to the
 * setter for the curve's property. FromJson throws at the first fault it meets, so a caller gets a
 * finished clip or none. It also sets up what playback relies on: keys in ascending time for the
 * binary search in Evaluate, events sorted by time, and a length that covers them both.
 */
#include "engine/ui/AnimationClip.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

Vector3 AnimationClip::Evaluate(const Curve& curve, float time) {
    const auto& keys = curve.keys;
    if (keys.empty()) return {};
    // These two checks also protect the search below: past them, the time lies strictly between
    // the first and last key, so the search finds a key that has another before it.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than the time. Of two keys sharing a time the second wins from
    // that moment: with keys at 0, 0.2, 0.2 and 0.5, time 0.2 lies between the second 0.2 key and
    // 0.5, which makes a jump.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    auto prev = next - 1;
    float span = next->time - prev->time;
    // The guard avoids dividing by zero or a negative span if a curve made in code has unsorted
    // keys.
    float u = span <= 0.0f ? 1.0f : (time - prev->time) / span;
    // Active holds the earlier key's value up to the next key. With 1 at time 0 and 0 at time 0.5,
    // it is still 1 at 0.4.
    if (curve.property == Property::Active) return u < 1.0f ? prev->value : next->value;
    // Flat at both ends and unchanged at 0, 0.5 and 1; a quarter of the way becomes 0.0625 * 2.5 =
    // 0.156.
    if (curve.interpolation == Interpolation::Smooth) u = u * u * (3.0f - 2.0f * u);
    return Vector3::Lerp(prev->value, next->value, u);
}

void AnimationClip::Sample(GameObject* root, float time) const {
    if (!root) return;
    for (const Curve& curve : curves) {
        // The path is looked up again at every sample, so the clip holds no pointers into the
        // scene and one clip can serve several objects.
        Transform* t = curve.path.empty() ? root->transform() : root->transform()->Find(curve.path);
        if (!t) continue;
        Vector3 v = Evaluate(curve, time);
        // Null for a plain transform, in which case the anchored position and size curves do
        // nothing.
        auto* rt = dynamic_cast<RectTransform*>(t);
        switch (curve.property) {
        case Property::LocalPosition: t->SetLocalPosition(v); break;
        case Property::LocalEulerAngles: t->SetLocalEulerAngles(v); break;
        case Property::LocalScale: t->SetLocalScale(v); break;
        case Property::AnchoredPosition:
            if (rt) rt->SetAnchoredPosition(v.xy());
            break;
        case Property::SizeDelta:
            if (rt) rt->SetSizeDelta(v.xy());
            break;
        case Property::Alpha:
            // A canvas group takes precedence and the graphic is then left alone. With neither on
            // the object, the curve has no effect.
            if (auto* group = t->gameObject()->GetComponent<CanvasGroup>()) {
                group->SetAlpha(v.x);
            } else if (auto* graphic = t->gameObject()->GetComponent<Graphic>()) {
                graphic->SetAlpha(v.x);
            }
            break;
        case Property::Active: t->gameObject()->SetActive(v.x >= 0.5f); break;
        }
    }
}

namespace {

using Json = nlohmann::json;

// Does not return, so the parsing code after a failed check can rely on what was checked.
[[noreturn]] void Bad(const std::string& what) { throw std::invalid_argument("animation clip: " + what); }

float Number(const Json& v, const std::string& what) {
    if (!v.is_number()) Bad(what + " must be a number, not " + v.dump());
    return v.get<float>();
}

// Turns a key's JSON value into the vector form shared by all curves. Alpha and active use x
// alone, and true or false is accepted for them as 1 or 0.
Vector3 Value(const Json& v, AnimationClip::Property p) {
    bool scalar = p == AnimationClip::Property::Alpha || p == AnimationClip::Property::Active;
    if (scalar) {
        if (v.is_boolean()) return {v.get<bool>() ? 1.0f : 0.0f, 0, 0};
        return {Number(v, "a key's value"), 0, 0};
    }
    if (!v.is_array() || v.size() < 2 || v.size() > 3)
        Bad("a key's value must be [x, y] or [x, y, z], not " + v.dump());
    Vector3 out{Number(v[0], "x"), Number(v[1], "y"), 0.0f};
    // A missing z is 0 except for scale, where 0 would flatten the object: [2, 2] becomes (2, 2,
    // 1) as a scale and (2, 2, 0) as a position.
    if (v.size() == 3)
        out.z = Number(v[2], "z");
    else if (p == AnimationClip::Property::LocalScale)
        out.z = 1.0f;
    return out;
}

} // namespace

AnimationClip AnimationClip::FromJson(const Json& json) {
    if (!json.is_object()) Bad("a clip must be an object");
    AnimationClip clip;
    // Unknown keys are refused before anything is read, so a misspelt optional key is reported
    // instead of silently leaving its default.
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        if (key != "name" && key != "length" && key != "wrap" && key != "curves" && key != "events") {
            Bad("unknown key \"" + key + "\"");
        }
    }
    if (!json.contains("name") || !json["name"].is_string()) Bad("\"name\" (a text) is required");
    clip.name = json["name"].get<std::string>();
    if (json.contains("wrap")) {
        const Json& w = json["wrap"];
        std::string s = w.is_string() ? w.get<std::string>() : "";
        if (s == "Once")
            clip.wrapMode = WrapMode::Once;
        else if (s == "Loop")
            clip.wrapMode = WrapMode::Loop;
        else if (s == "ClampForever")
            clip.wrapMode = WrapMode::ClampForever;
        else
            Bad("\"wrap\" must be \"Once\", \"Loop\" or \"ClampForever\", not " + w.dump());
    }
    // The latest time among all keys and events; it becomes the length when none is given, and the
    // lower limit when one is.
    float last = 0.0f;
    if (json.contains("curves")) {
        const Json& list = json["curves"];
        if (!list.is_array()) Bad("\"curves\" must be a list");
        for (const Json& c : list) {
            if (!c.is_object()) Bad("a curve must be an object");
            Curve curve;
            if (c.contains("path")) {
                if (!c["path"].is_string()) Bad("a curve's \"path\" must be a text");
                curve.path = c["path"].get<std::string>();
            }
            // Built once and kept, as the names are the same for every curve.
            static const std::pair<const char*, Property> props[] = {{"localPosition", Property::LocalPosition},
                                                                     {"localEulerAngles", Property::LocalEulerAngles},
                                                                     {"localScale", Property::LocalScale},
                                                                     {"anchoredPosition", Property::AnchoredPosition},
                                                                     {"sizeDelta", Property::SizeDelta},
                                                                     {"alpha", Property::Alpha},
                                                                     {"active", Property::Active}};
            std::string prop =
                c.contains("property") && c["property"].is_string() ? c["property"].get<std::string>() : "";
            bool found = false;
            for (auto& [n, p] : props) {
                if (prop == n) {
                    curve.property = p;
                    found = true;
                }
            }
            if (!found) Bad("unknown curve property \"" + prop + "\"");
            if (c.contains("interpolation")) {
                std::string i = c["interpolation"].is_string() ? c["interpolation"].get<std::string>() : "";
                if (i == "linear")
                    curve.interpolation = Interpolation::Linear;
                else if (i == "smooth")
                    curve.interpolation = Interpolation::Smooth;
                else
                    Bad("\"interpolation\" must be \"linear\" or \"smooth\"");
            }
            if (!c.contains("keys") || !c["keys"].is_array() || c["keys"].empty())
                Bad("a curve needs a list of \"keys\"");
            // Keys are read after the property, because the property decides whether a value is a
            // number or a vector.
            for (const Json& k : c["keys"]) {
                if (!k.is_array() || k.size() != 2) Bad("a key must be [time, value], not " + k.dump());
                Keyframe key{Number(k[0], "a key's time"), Value(k[1], curve.property)};
                if (key.time < 0.0f) Bad("a key's time cannot be negative");
                // Equal times pass, which allows a jump; only going back in time is refused.
                if (!curve.keys.empty() && key.time < curve.keys.back().time) Bad("keys must be in ascending time");
                curve.keys.push_back(key);
                last = std::max(last, key.time);
            }
            clip.curves.push_back(std::move(curve));
        }
    }
    if (json.contains("events")) {
        const Json& list = json["events"];
        if (!list.is_array()) Bad("\"events\" must be a list");
        for (const Json& e : list) {
            if (!e.is_object() || !e.contains("method") || !e["method"].is_string() || !e.contains("time")) {
                Bad("an event must be {\"time\": seconds, \"method\": name}");
            }
            Event ev{Number(e["time"], "an event's time"), e["method"].get<std::string>()};
            if (ev.time < 0.0f) Bad("an event's time cannot be negative");
            clip.events.push_back(std::move(ev));
            // Read from the stored event, since the local one has been moved from.
            last = std::max(last, clip.events.back().time);
        }
        // Events may be listed in any order in the JSON. The stable sort keeps those with equal
        // times in the order written, which is the order they fire in.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const Event& a, const Event& b) { return a.time < b.time; });
    }
    clip.length = last;
    // A length beyond the last key or event holds the final values: a last key at 0.4 with length
    // 0.5 gives 0.1 seconds of rest before the clip ends or loops.
    if (json.contains("length")) {
        float l = Number(json["length"], "\"length\"");
        if (l < last) Bad("\"length\" is shorter than the last key or event");
        clip.length = l;
    }
    return clip;
}

} // namespace engine
