#pragma once

#include "engine/scene/Color.h"
#include "engine/scene/Vector2.h"
#include "engine/ui/TextAnchor.h"

#include <string>

namespace engine {

class Button;
class GameObject;
class Image;
class Text;

// Small builders for the platform's own overlays (the permission question, the advertisement),
// which are made in code rather than from templates. Positions and sizes are canvas units.
class OverlayWidgets {
public:
    // A top-level object with a root canvas drawn at `sortingOrder`.
    static GameObject* Canvas(const std::string& name, int sortingOrder);
    // A child rectangle of plain colour, centred at `position` (from the parent's centre).
    static Image* Panel(GameObject* parent, const std::string& name, Color color, Vector2 position, Vector2 size);
    // A child rectangle that covers its parent and reaches `overhang` units beyond each edge
    // (so that it also covers the letterbox bars), of plain colour; it takes the pointer.
    static Image* Cover(GameObject* parent, const std::string& name, Color color, float overhang);
    static Text* Label(GameObject* parent, const std::string& name, const std::string& text, int fontSize, Color color,
                       Vector2 position, Vector2 size, TextAnchor alignment = TextAnchor::MiddleCenter);
    // A button: a plain rectangle with a centred label child named "Text".
    static Button* MakeButton(GameObject* parent, const std::string& name, const std::string& label, int fontSize,
                              Color background, Color textColor, Vector2 position, Vector2 size);
};

} // namespace engine
