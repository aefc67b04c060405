#include "engine/assets/SpriteDecoder.h"

#include "engine/assets/AssetError.h"
#include "engine/assets/Sprite.h"

#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace engine {

namespace {

// Takes the loaded surface over, whatever its format.
Sprite* FromSurface(SDL_Surface* loaded, const std::string& name, const std::string& place) {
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
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) throw AssetError(place + ": not a readable picture (" + IMG_GetError() + ")");
    return FromSurface(loaded, name, place);
}

Sprite* SpriteDecoder::FromPngBytes(const uint8_t* data, size_t size, const std::string& name, const std::string& place) {
    if (size > static_cast<size_t>(INT32_MAX)) throw AssetError(place + ": picture too large");
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) throw AssetError(place + ": picture bytes cannot be opened");
    SDL_Surface* loaded = IMG_LoadTyped_RW(rw, 1, "PNG");
    if (!loaded) throw AssetError(place + ": not a readable PNG picture (" + IMG_GetError() + ")");
    return FromSurface(loaded, name, place);
}

} // namespace engine
