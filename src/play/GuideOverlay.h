#pragma once

#include "engine/scene/Transform.h"
#include "engine/scene/Vector2.h"

#include <initializer_list>
#include <optional>

namespace engine {
class Text;
}

// The game screen's guide overlay "Operation": four dark frames ("Up", "Down", "Right", "Left")
// around the window the player is pointed at, and the label "Text". The swipe guide and the
// buy-buff guide each lay it out their own way. A template that lacks a part is an error naming it.
class GuideOverlay {
public:
    struct Piece {
        const char* name;
        engine::Vector2 anchoredPosition;
        std::optional<engine::Vector2> size; // none: the template's own size
    };

    // The overlay under the game screen's root object, activated.
    static engine::Transform* Open(engine::Transform* screen);
    static void Lay(engine::Transform* overlay, std::initializer_list<Piece> pieces);
    static engine::Text* Label(engine::Transform* overlay);
};
