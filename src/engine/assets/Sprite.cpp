#include "engine/assets/Sprite.h"

#include "engine/assets/SpriteDecoder.h"
#include "engine/scene/Debug.h"

#include <exception>

namespace engine {

const std::vector<uint8_t>& Sprite::pixels() const {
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

bool Sprite::ReleasePixels() const {
    if (encoded_.empty() || pixels_.empty()) return false;
    std::vector<uint8_t>().swap(pixels_);
    return true;
}

} // namespace engine
