#pragma once

#include <string>

namespace engine {
class Image;
}

// The one way the game puts a sprite named by address on an image: a sprite already in the
// loader's cache is set at once; otherwise the address is loaded and the image gets the sprite
// when the load completes (nothing when it cannot be loaded, or when the image is gone by then).
// The latest call for an image wins: a load that completes after a later call for the same
// image is dropped, so a cell reused for another entry never shows the older entry's picture.
class SpriteSetter {
public:
    static void Set(engine::Image* image, const std::string& address);
};
