#include "engine/assets/Sprite.h"

#include "engine/assets/SpriteDecoder.h"
#include "engine/scene/Debug.h"

#include <exception>
#include <memory>

namespace engine {

const std::vector<uint8_t>& Sprite::pixels() const {
    if (pixels_.empty() && !sourceFile_.empty()) {
        try {
            std::unique_ptr<Sprite> again(SpriteDecoder::FromFile(sourceFile_, name_, sourceFile_.string()));
            // A file changed under the game is not taken for this picture.
            if (again->width() == width_ && again->height() == height_) pixels_ = std::move(again->pixels_);
        } catch (const std::exception& e) {
            Debug::LogError(e.what());
        }
    }
    return pixels_;
}

bool Sprite::ReleasePixels() const {
    if (sourceFile_.empty() || pixels_.empty()) return false;
    std::vector<uint8_t>().swap(pixels_);
    return true;
}

} // namespace engine
