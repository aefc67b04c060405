#pragma once

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Text;
} // namespace engine

// Checks the layout of live screens the way a player reads them, without comparing pixels: every
// rectangle is taken from the objects' world corners and every label's lines from the same line
// breaking the renderer draws with.
//
// A "layer" is a part of a screen that shows at one time and belongs together (one dialog, the
// head-up display, one cell of a book). Within a layer:
//   - a label's laid-out lines fit its rectangle (height and widest line);
//   - each picture drawn behind a label and holding the label's centre is its background: the
//     lines stay inside it, and inside the frame of a framed sprite (see FrameInset);
//   - no other visible picture of the layer, and no other label, overlaps the lines.
// Across layers, Covers reports what a layer drawn above hides of another: its pictures and
// labels over the other's labels, buttons and the pictures named.
// Buttons, toggles and buff slots must lie inside the canvas (ButtonsOutsideCanvas), but for the
// items of a list that are scrolled beyond its mask. A label faded out to nothing is not seen.
// Every fault is one line that names the object and, for a label, the text it held.
class LayoutCheck {
public:
    static std::vector<std::string> Layer(engine::GameObject* layer);
    static std::vector<std::string> Covers(engine::GameObject* upper, engine::GameObject* lower,
                                           const std::vector<engine::GameObject*>& pictures = {});
    static std::vector<std::string> ButtonsOutsideCanvas(engine::GameObject* screen);
    // The path of an object from its root, for messages.
    static std::string PathOf(const engine::GameObject* object);
};
