#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
class Object;

// Reads sound files into AudioClips for the asset loader: the bytes are kept encoded, the length
// is worked out at load time. WAV: from the header (data size / byte rate, or the sample count of
// a compressed file's "fact" chunk). MP3 and OGG: from the decoder when a sound device is open,
// else from the stream itself (MP3 frame headers, the last Ogg page's sample position); but an
// Ogg Vorbis file that is one stream from sample 0 to its last page (as an encoder writes it)
// always takes the stream's own figure, which is the decoder's, without opening a decoder.
//
// A file of none of these kinds, or whose header is broken, is refused with an AssetError that
// names the address and what is wrong.
class AudioClipReader {
public:
    enum class Format { Wav, Mp3, Ogg, Unknown };

    // The AssetLoader reader (returns a new AudioClip).
    static Object* Read(const std::filesystem::path& file, const std::string& address);
    // Builds the clip from bytes already in memory; `address` names it in messages.
    static AudioClip* FromBytes(std::vector<uint8_t> bytes, const std::string& address);

    // Recognises the kind of file by its first bytes.
    static Format Sniff(const std::vector<uint8_t>& bytes);
    // Lengths in seconds; each throws AssetError (naming `address`) when the bytes do not hold
    // a stream of its kind.
    static double WavLength(const std::vector<uint8_t>& bytes, const std::string& address);
    static double Mp3Length(const std::vector<uint8_t>& bytes, const std::string& address);
    static double OggLength(const std::vector<uint8_t>& bytes, const std::string& address);

    // Long clips are streamed as music (one at a time); short ones, of any format, are decoded
    // whole and mixed on channels of their own.
    static constexpr double kStreamLongerThan = 20.0;
    static bool PlaysAsStream(const AudioClip& clip);
};

} // namespace engine
