#include "engine/assets/SpriteDecoder.h"

#include "engine/assets/AssetError.h"
#include "engine/assets/Sprite.h"

#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

namespace engine {

namespace {

[[noreturn]] void TooLarge(const std::string& place, uint32_t width, uint32_t height) {
    throw AssetError(place + ": the picture is " + std::to_string(width) + " x " + std::to_string(height) +
                     " pixels; at most " + std::to_string(SpriteDecoder::kMaxSide) + " pixels a side are read");
}

// A PNG says its size in its first 24 bytes (signature, then the IHDR chunk): a picture too
// large is refused before anything is decoded.
void CheckPngHeader(const uint8_t* head, size_t size, const std::string& place) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 24 || !std::equal(kSignature, kSignature + 8, head)) return;
    auto be32 = [](const uint8_t* p) {
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    };
    uint32_t width = be32(head + 16), height = be32(head + 20);
    if (width > SpriteDecoder::kMaxSide || height > SpriteDecoder::kMaxSide) TooLarge(place, width, height);
}

// Takes the loaded surface over, whatever its format.
Sprite* FromSurface(SDL_Surface* loaded, const std::string& name, const std::string& place) {
    if (loaded->w > SpriteDecoder::kMaxSide || loaded->h > SpriteDecoder::kMaxSide) {
        uint32_t w = uint32_t(loaded->w), h = uint32_t(loaded->h);
        SDL_FreeSurface(loaded);
        TooLarge(place, w, h);
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) throw AssetError(place + ": picture cannot be converted");
    std::vector<uint8_t> pixels(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        std::copy(row, row + rgba->w * 4, pixels.begin() + static_cast<ptrdiff_t>(y) * rgba->w * 4);
    }
    SDL_UnlockSurface(rgba);
    auto* sprite = new Sprite(name, rgba->w, rgba->h, std::move(pixels));
    SDL_FreeSurface(rgba);
    return sprite;
}

} // namespace

Sprite* SpriteDecoder::FromFile(const std::filesystem::path& file, const std::string& name, const std::string& place) {
    uint8_t head[24] = {};
    if (std::FILE* f = std::fopen(file.c_str(), "rb")) {
        size_t got = std::fread(head, 1, sizeof head, f);
        std::fclose(f);
        CheckPngHeader(head, got, place);
    }
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) throw AssetError(place + ": not a readable picture (" + IMG_GetError() + ")");
    return FromSurface(loaded, name, place);
}

Sprite* SpriteDecoder::FromPngBytes(const uint8_t* data, size_t size, const std::string& name,
                                    const std::string& place) {
    if (size > static_cast<size_t>(INT32_MAX)) throw AssetError(place + ": picture too large");
    CheckPngHeader(data, size, place);
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) throw AssetError(place + ": picture bytes cannot be opened");
    SDL_Surface* loaded = IMG_LoadTyped_RW(rw, 1, "PNG");
    if (!loaded) throw AssetError(place + ": not a readable PNG picture (" + IMG_GetError() + ")");
    return FromSurface(loaded, name, place);
}

} // namespace engine
