#include "engine/ui/Screen.h"

#include "engine/ui/Canvas.h"

#include <algorithm>

namespace engine {

namespace {
// Until a renderer says otherwise the window is the canvas's reference size.
int gWidth = 1080;
int gHeight = 1920;
} // namespace

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }

void Screen::SetSize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == gWidth && height == gHeight) return;
    gWidth = width;
    gHeight = height;
    Canvas::ApplyScreenToAll();
}

} // namespace engine
