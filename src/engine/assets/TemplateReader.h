#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;

// Reads the JSON object trees of templates (*.prefab) and of the scene (*.scene).
//
// An object: {"name": "Card", "active": true, "plain": false,
//             "pos": [x, y(, z)], "rot": [ex, ey, ez], "scale": [x, y, z],
//             "anchorMin": [x, y], "anchorMax": [x, y], "anchor": [x, y], "stretch": true,
//             "pivot": [x, y], "size": [w, h],
//             "components": [{"type": "Image", "sprite": "Assets/...", ...}],
//             "children": [ ...objects... ]}
// Only "name" is required. Objects have a rect transform unless "plain" is true; for a rect
// transform "pos" is the anchored position and "size" the size delta, "stretch" spans the
// parent. A scene is {"objects": [ ...objects... ]}.
//
// Malformed JSON, an unknown key, component type or property, or a bad value is refused with an
// AssetError naming the file and the place ("file:line:column" for syntax, the JSON pointer of
// the object or property otherwise). Arrays and objects may nest at most 128 deep (an object tree
// some 60 levels deep), so that no file can exhaust the stack of the readers that walk the tree.
class TemplateReader {
public:
    // A template object tree outside the scene (an asset).
    static GameObject* ReadTemplate(const std::string& json, const std::string& address);
    // Builds the scene's top-level objects, places them in the scene and wakes them, in order.
    static std::vector<GameObject*> ReadScene(const std::string& json, const std::string& address);
    // Reads the scene file of an address (under the assets root) with ReadScene.
    static std::vector<GameObject*> LoadScene(const std::string& address);
    // The sprite addresses that the scene file's active objects show, in the file's order;
    // nothing for a file that cannot be read (LoadScene says why). Nothing is built.
    static std::vector<std::string> SpritesShownBy(const std::string& sceneAddress);
};

} // namespace engine
