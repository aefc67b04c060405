#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Makes a picture smaller for a texture that is drawn smaller than the picture (a 1080-wide
// background in a 540-wide window): each new pixel is the average of the area of the picture it
// covers, weighted by how much of each pixel falls inside it, with the colours weighted by their
// alpha (a clear pixel's colour does not bleed into its neighbours). Straight-alpha RGBA bytes
// in and out; works one row of the result at a time, so it needs little more memory than the
// result itself.
class PictureShrinker {
public:
    // `rgba` is width x height; the result is toWidth x toHeight (each at most the picture's
    // own, at least 1).
    static std::vector<uint8_t> Shrink(const uint8_t* rgba, int width, int height, int toWidth, int toHeight);
    // A side of `side` pixels drawn at `scale`, in whole pixels: at least 1, at most the side.
    // The size of a texture made at that scale, wherever it is made (the renderer, a worker
    // decoding ahead), so that the two agree.
    static int ScaledSide(int side, float scale);
};

} // namespace engine
