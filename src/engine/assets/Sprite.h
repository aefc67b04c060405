#pragma once

#include "engine/scene/Object.h"

#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A picture: straight-alpha RGBA pixels, top row first. The renderer makes its own texture
// from them the first time the picture is drawn.
//
// A picture read from a file or a bundle keeps the file's bytes (its size taken from their
// header) and is decoded only when its pixels are first asked for, so a picture loaded but
// never drawn costs its compressed bytes alone. Once the renderer holds its own copy it lets
// the decoded pixels go again (ReleasePixels); asked for later (a renderer made anew), they
// are decoded again from the kept bytes. A sprite made from pixels keeps them.
class Sprite : public Object {
public:
    Sprite(std::string name, int width, int height, std::vector<uint8_t> rgba)
        : name_(std::move(name)), width_(width), height_(height), pixels_(std::move(rgba)) {}
    // A picture still encoded: `width` x `height` as its header says; `place` names it in the
    // error logged should its bytes not decode to that size.
    Sprite(std::string name, int width, int height, std::vector<uint8_t> encoded, std::string place)
        : name_(std::move(name)),
          width_(width),
          height_(height),
          encoded_(std::move(encoded)),
          place_(std::move(place)) {}

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The pixels, decoded now if they are not held. Empty when the kept bytes do not decode
    // (logged once, naming the picture; not tried again).
    const std::vector<uint8_t>& pixels() const;

    // Starts decoding the kept bytes on a worker thread, for a picture about to be shown while
    // the main thread has other work (the first frame's pictures while the window opens);
    // pixels() takes the result, waiting for it if need be. With a `scale` below 1 the worker
    // also makes the picture at that scale (PictureShrinker), the size of the texture it is
    // expected to be drawn from, which TakeScaled hands over.
    void DecodeAhead(float scale = 1.0f) const;
    // The picture at width x height when DecodeAhead made it at that size (once: it is handed
    // over); empty otherwise.
    std::vector<uint8_t> TakeScaled(int width, int height) const;
    // Whether every pixel is opaque (worked out on the worker for a picture decoded ahead);
    // false for a picture that does not decode.
    bool opaque() const;

    // Frees the pixels if they can be decoded again; true when they went.
    bool ReleasePixels() const;
    bool pixelsHeld() const { return !pixels_.empty(); }
    // False once the kept bytes were found not to decode (and for a sprite without pixels).
    bool hasPixels() const {
        return !pixels_.empty() || !scaled_.empty() || ahead_.valid() || (!encoded_.empty() && !undecodable_);
    }
    // The bytes the pixels are decoded from; empty for a sprite made from pixels.
    const std::vector<uint8_t>& encoded() const { return encoded_; }

    // Opaque slot for the renderer's texture of this sprite.
    mutable void* rendererData = nullptr;

private:
    std::string name_;
    int width_;
    int height_;
    mutable std::vector<uint8_t> pixels_;
    std::vector<uint8_t> encoded_;
    std::string place_;
    mutable bool undecodable_ = false;
    // What the worker of DecodeAhead makes.
    struct Decoded {
        std::vector<uint8_t> pixels;
        bool opaque = false;
        std::vector<uint8_t> scaled;
        int scaledWidth = 0, scaledHeight = 0;
    };
    mutable std::future<Decoded> ahead_;
    mutable std::vector<uint8_t> scaled_;
    mutable int scaledWidth_ = 0, scaledHeight_ = 0;
    // Unknown (nothing) until worked out.
    mutable std::optional<bool> opaque_;
    // Takes what the worker made, waiting for it; false when there was nothing to take.
    bool TakeAhead() const;
};

} // namespace engine
