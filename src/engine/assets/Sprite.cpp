#include "engine/assets/Sprite.h"

#include "engine/assets/PictureShrinker.h"
#include "engine/assets/SpriteDecoder.h"
#include "engine/scene/Debug.h"

#include <exception>
#include <system_error>
#include <thread>

namespace engine {

namespace {

bool AllOpaque(const std::vector<uint8_t>& rgba) {
    for (size_t i = 3; i < rgba.size(); i += 4) {
        if (rgba[i] != 255) return false;
    }
    return true;
}

// Gives a large block back to the system on a thread of its own: unmapping megabytes waits for
// every thread of the process to drop the pages (the renderer's among them), a millisecond that
// the frame being drawn need not spend.
void FreeSoon(std::vector<uint8_t>&& bytes) {
    constexpr size_t kLarge = size_t(1) << 20;
    if (bytes.capacity() < kLarge) {
        std::vector<uint8_t>().swap(bytes);
        return;
    }
    try {
        std::thread([block = std::move(bytes)] {}).detach();
    } catch (const std::system_error&) {
        // No thread to be had: the block went with the task that could not start.
    }
}

} // namespace

bool Sprite::TakeAhead() const {
    if (!ahead_.valid()) return false;
    try {
        Decoded d = ahead_.get();
        pixels_ = std::move(d.pixels);
        opaque_ = d.opaque;
        scaled_ = std::move(d.scaled);
        scaledWidth_ = d.scaledWidth;
        scaledHeight_ = d.scaledHeight;
    } catch (const std::exception& e) {
        undecodable_ = true;
        Debug::LogError(e.what());
    }
    return true;
}

const std::vector<uint8_t>& Sprite::pixels() const {
    TakeAhead();
    if (pixels_.empty() && !encoded_.empty() && !undecodable_) {
        try {
            pixels_ = SpriteDecoder::DecodePixels(encoded_.data(), encoded_.size(), width_, height_, place_);
        } catch (const std::exception& e) {
            undecodable_ = true;
            Debug::LogError(e.what());
        }
    }
    return pixels_;
}

void Sprite::DecodeAhead(float scale) const {
    if (!pixels_.empty() || encoded_.empty() || undecodable_ || ahead_.valid()) return;
    int toWidth = PictureShrinker::ScaledSide(width_, scale);
    int toHeight = PictureShrinker::ScaledSide(height_, scale);
    bool shrink = toWidth < width_ || toHeight < height_;
    // The worker reads only what never changes after construction.
    ahead_ = std::async(std::launch::async, [this, shrink, toWidth, toHeight] {
        Decoded d;
        d.pixels = SpriteDecoder::DecodePixels(encoded_.data(), encoded_.size(), width_, height_, place_);
        d.opaque = AllOpaque(d.pixels);
        if (shrink) {
            d.scaled = PictureShrinker::Shrink(d.pixels.data(), width_, height_, toWidth, toHeight);
            d.scaledWidth = toWidth;
            d.scaledHeight = toHeight;
        }
        return d;
    });
}

std::vector<uint8_t> Sprite::TakeScaled(int width, int height) const {
    TakeAhead();
    if (scaled_.empty() || width != scaledWidth_ || height != scaledHeight_) return {};
    std::vector<uint8_t> out = std::move(scaled_);
    scaled_.clear();
    return out;
}

bool Sprite::opaque() const {
    TakeAhead();
    if (!opaque_) {
        const std::vector<uint8_t>& rgba = pixels();
        if (rgba.empty()) return false;
        opaque_ = AllOpaque(rgba);
    }
    return *opaque_;
}

bool Sprite::ReleasePixels() const {
    if (encoded_.empty() || (pixels_.empty() && scaled_.empty())) return false;
    FreeSoon(std::move(pixels_));
    FreeSoon(std::move(scaled_));
    pixels_.clear();
    scaled_.clear();
    return true;
}

} // namespace engine
