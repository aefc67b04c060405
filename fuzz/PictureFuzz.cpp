// libFuzzer target for the picture reader: the PNG and WebP headers the size is taken from,
// and the decoder behind them. Bad input must end in AssetError when the sprite is made, or in
// no pixels (and a logged error) when they are asked for; besides the sanitizers, the target
// checks the size a made sprite says and the pixels it gives.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/SpriteDecoder.h"
#include "engine/scene/Debug.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Debug::SetEcho(false);
        return true;
    }();
    (void)quiet;
    std::unique_ptr<engine::Sprite> sprite;
    try {
        sprite.reset(engine::SpriteDecoder::FromBytes(std::vector<uint8_t>(data, data + size), "Fuzz", "fuzz.png"));
    } catch (const engine::AssetError&) {
        return 0;
    }
    Check(sprite != nullptr);
    Check(sprite->width() > 0 && sprite->width() <= engine::SpriteDecoder::kMaxSide);
    Check(sprite->height() > 0 && sprite->height() <= engine::SpriteDecoder::kMaxSide);
    const std::vector<uint8_t>& pixels = sprite->pixels();
    Check(pixels.empty() || pixels.size() == size_t(sprite->width()) * size_t(sprite->height()) * 4);
    return 0;
}
