#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Decodes picture bytes through SDL_image: PNG, WebP, JPEG and the other formats it reads, the
// format told by the bytes themselves. The one place of the assets module that uses SDL. Any
// thread may decode; one picture is decoded at a time.
class SdlPictureDecoder {
public:
    struct Picture {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba; // straight alpha, top row first, width * 4 bytes a row
    };

    // Throws AssetError naming `place` when the bytes are no picture SDL_image reads.
    static Picture Decode(const uint8_t* data, size_t size, const std::string& place);
};

} // namespace engine
