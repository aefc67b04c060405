#include "engine/assets/SdlPictureDecoder.h"

#include "engine/assets/AssetError.h"

#include <SDL_image.h>

#include <climits>
#include <cstring>
#include <memory>
#include <mutex>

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
    SurfacePtr loaded;
    {
        // Pictures may be decoded ahead on worker threads; SDL_image's loaders keep shared
        // state (their init flags, the error message), so one decodes at a time.
        static std::mutex decoding;
        std::lock_guard<std::mutex> lock(decoding);
        loaded.reset(IMG_Load_RW(rw, 1));
        if (!loaded) throw AssetError(place + ": not a readable picture (" + IMG_GetError() + ")");
    }
    Picture picture;
    picture.width = loaded->w;
    picture.height = loaded->h;
    picture.rgba.resize(static_cast<size_t>(loaded->w) * static_cast<size_t>(loaded->h) * 4);
    const int pitch = loaded->w * 4;
    // RGBA32 names the byte order R, G, B, A on any machine. The two orders pictures come in
    // (WebP and PNG with or without alpha) are copied by hand; SDL's general converter takes
    // several times as long for RGB24. Another surface without a palette is converted straight
    // into the pixels; one with a palette goes through a converted copy.
    const uint32_t format = loaded->format->format;
    if (format == SDL_PIXELFORMAT_RGBA32 || format == SDL_PIXELFORMAT_RGB24) {
        const auto* from = static_cast<const uint8_t*>(loaded->pixels);
        uint8_t* to = picture.rgba.data();
        for (int y = 0; y < loaded->h; ++y, from += loaded->pitch, to += pitch) {
            if (format == SDL_PIXELFORMAT_RGBA32) {
                std::memcpy(to, from, static_cast<size_t>(pitch));
                continue;
            }
            for (int x = 0; x < loaded->w; ++x) {
                to[x * 4] = from[x * 3];
                to[x * 4 + 1] = from[x * 3 + 1];
                to[x * 4 + 2] = from[x * 3 + 2];
                to[x * 4 + 3] = 0xFF;
            }
        }
        return picture;
    }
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
