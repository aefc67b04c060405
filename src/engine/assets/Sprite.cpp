#include "engine/assets/Sprite.h"

#include "engine/assets/SpriteDecoder.h"
#include "engine/scene/Debug.h"

#include <exception>

namespace engine {

const std::vector<uint8_t>& Sprite::pixels() const {
    if (pixels_.empty() && !encoded_.empty() && !undecodable_) {
        try {
            pixels_ = ahead_.valid()
                          ? ahead_.get()
                          : SpriteDecoder::DecodePixels(encoded_.data(), encoded_.size(), width_, height_, place_);
        } catch (const std::exception& e) {
            undecodable_ = true;
            Debug::LogError(e.what());
        }
    }
    return pixels_;
}

void Sprite::DecodeAhead() const {
    if (!pixels_.empty() || encoded_.empty() || undecodable_ || ahead_.valid()) return;
    // The worker reads only what never changes after construction.
    ahead_ = std::async(std::launch::async, [this] {
        return SpriteDecoder::DecodePixels(encoded_.data(), encoded_.size(), width_, height_, place_);
    });
}

bool Sprite::ReleasePixels() const {
    if (encoded_.empty() || pixels_.empty()) return false;
    std::vector<uint8_t>().swap(pixels_);
    return true;
}

} // namespace engine
