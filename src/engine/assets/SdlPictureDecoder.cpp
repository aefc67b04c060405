#include "engine/assets/SdlPictureDecoder.h"

#include "engine/assets/AssetError.h"

#include <SDL_image.h>

#include <climits>
#include <memory>

namespace engine {

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

} // namespace

SdlPictureDecoder::Picture SdlPictureDecoder::Decode(const uint8_t* data, size_t size, const std::string& place) {
    if (size == 0) throw AssetError(place + ": not a readable picture (no bytes)");
    if (size > static_cast<size_t>(INT_MAX)) throw AssetError(place + ": picture too large");
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) throw AssetError(place + ": picture bytes cannot be opened");
    SurfacePtr loaded(IMG_Load_RW(rw, 1));
    if (!loaded) throw AssetError(place + ": not a readable picture (" + IMG_GetError() + ")");
    Picture picture;
    picture.width = loaded->w;
    picture.height = loaded->h;
    picture.rgba.resize(static_cast<size_t>(loaded->w) * static_cast<size_t>(loaded->h) * 4);
    const int pitch = loaded->w * 4;
    // RGBA32 names the byte order R, G, B, A on any machine. A surface without a palette is
    // converted straight into the pixels; one with a palette goes through a converted copy.
    if (!loaded->format->palette) {
        if (SDL_ConvertPixels(loaded->w, loaded->h, loaded->format->format, loaded->pixels, loaded->pitch,
                              SDL_PIXELFORMAT_RGBA32, picture.rgba.data(), pitch) != 0) {
            throw AssetError(place + ": picture cannot be converted (" + SDL_GetError() + ")");
        }
        return picture;
    }
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) throw AssetError(place + ": picture cannot be converted (" + SDL_GetError() + ")");
    SDL_ConvertPixels(rgba->w, rgba->h, SDL_PIXELFORMAT_RGBA32, rgba->pixels, rgba->pitch, SDL_PIXELFORMAT_RGBA32,
                      picture.rgba.data(), pitch);
    return picture;
}

} // namespace engine
