#include "engine/audio/AudioClipReader.h"

#include "engine/assets/AssetAddress.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

namespace engine {

namespace {

uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint64_t Le64(const uint8_t* p) { return uint64_t(Le32(p)) | uint64_t(Le32(p + 4)) << 32; }

bool StartsWith(const std::vector<uint8_t>& bytes, size_t at, const char* text) {
    size_t n = std::strlen(text);
    return bytes.size() >= at + n && std::memcmp(bytes.data() + at, text, n) == 0;
}

// The size of an ID3v2 tag at the start of an MP3 file (0 when there is none).
size_t Id3Size(const std::vector<uint8_t>& b) {
    if (!StartsWith(b, 0, "ID3") || b.size() < 10) return 0;
    size_t size =
        size_t(b[6] & 0x7f) << 21 | size_t(b[7] & 0x7f) << 14 | size_t(b[8] & 0x7f) << 7 | size_t(b[9] & 0x7f);
    bool footer = (b[5] & 0x10) != 0;
    return 10 + size + (footer ? 10 : 0);
}

struct Mp3Frame {
    size_t length = 0; // bytes, header included
    int samples = 0; // per channel
    int sampleRate = 0;
};

// Decodes one MPEG audio frame header; false when the four bytes are not one.
bool ParseMp3Header(const uint8_t* h, Mp3Frame& out) {
    if (h[0] != 0xff || (h[1] & 0xe0) != 0xe0) return false;
    int version = (h[1] >> 3) & 3; // 0: MPEG 2.5, 2: MPEG 2, 3: MPEG 1
    int layer = (h[1] >> 1) & 3; // 1: III, 2: II, 3: I
    int bitrateIndex = h[2] >> 4;
    int rateIndex = (h[2] >> 2) & 3;
    int padding = (h[2] >> 1) & 1;
    if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return false;

    static constexpr std::array<std::array<int, 15>, 5> kBitrates{{
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448}, // MPEG 1, layer I
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384}, // MPEG 1, layer II
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}, // MPEG 1, layer III
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256}, // MPEG 2/2.5, layer I
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}, // MPEG 2/2.5, layer II/III
    }};
    static constexpr std::array<int, 3> kRates{44100, 48000, 32000};

    bool mpeg1 = version == 3;
    int table = mpeg1 ? (3 - layer) : (layer == 3 ? 3 : 4);
    int bitrate = kBitrates[size_t(table)][size_t(bitrateIndex)] * 1000;
    int rate = kRates[size_t(rateIndex)] >> (mpeg1 ? 0 : (version == 2 ? 1 : 2));
    if (layer == 3) {
        out.samples = 384;
        out.length = size_t((12 * bitrate / rate + padding) * 4);
    } else if (layer == 2 || mpeg1) {
        out.samples = 1152;
        out.length = size_t(144 * bitrate / rate + padding);
    } else {
        out.samples = 576;
        out.length = size_t(72 * bitrate / rate + padding);
    }
    out.sampleRate = rate;
    return out.length > 4;
}

// Whether the Vorbis decoder's length of an Ogg file is its last page's sample position over
// the rate, as OggLength reads it, so that the decoder need not open the file to tell it: the
// file is one Vorbis stream, walked page by page from its first byte to its last (no second
// stream chained or interleaved, no page cut short), that starts at sample 0 (the decoder
// counts from a stream's first sample: on the first page of sound there are no more samples
// than its packets can hold).
bool VorbisLengthIsInTheHeaders(const std::vector<uint8_t>& b) {
    if (!StartsWith(b, 0, "OggS") || b.size() < 27) return false;
    size_t idHeader = 27 + size_t(b[26]);
    if (!StartsWith(b, idHeader, "\x01vorbis") || b.size() < idHeader + 30) return false;
    const uint32_t serial = Le32(b.data() + 14);
    const uint64_t longBlock = uint64_t(1) << (b[idHeader + 28] >> 4);
    int headerPackets = 0; // the identification, comment and setup headers come first
    uint64_t soundPackets = 0; // packets of sound ended up to the first page that has a position
    bool startChecked = false;
    for (size_t pos = 0; pos < b.size();) {
        if (!StartsWith(b, pos, "OggS") || b.size() - pos < 27 || Le32(b.data() + pos + 14) != serial) return false;
        if (pos > 0 && (b[pos + 5] & 0x02) != 0) return false; // a second stream begins
        size_t segments = b[pos + 26];
        if (b.size() - pos - 27 < segments) return false;
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) {
            uint8_t lacing = b[pos + 27 + i];
            body += lacing;
            if (lacing == 255) continue; // the packet goes on
            if (headerPackets < 3) {
                ++headerPackets;
            } else {
                ++soundPackets;
            }
        }
        uint64_t granule = Le64(b.data() + pos + 6);
        if (!startChecked && headerPackets == 3 && soundPackets > 0 && granule != UINT64_MAX) {
            // Each packet after the first adds at most half a long block.
            if (granule > (soundPackets - 1) * (longBlock / 2)) return false;
            startChecked = true;
        }
        if (b.size() - pos - 27 - segments < body) return false;
        pos += 27 + segments + body;
    }
    return true;
}

} // namespace

AudioClipReader::Format AudioClipReader::Sniff(const std::vector<uint8_t>& bytes) {
    if (StartsWith(bytes, 0, "RIFF") && StartsWith(bytes, 8, "WAVE")) return Format::Wav;
    if (StartsWith(bytes, 0, "OggS")) return Format::Ogg;
    size_t start = Id3Size(bytes);
    if (start > 0 && start <= bytes.size()) return Format::Mp3;
    Mp3Frame frame;
    if (bytes.size() >= 4 && ParseMp3Header(bytes.data(), frame)) return Format::Mp3;
    return Format::Unknown;
}

double AudioClipReader::WavLength(const std::vector<uint8_t>& b, const std::string& address) {
    if (!(StartsWith(b, 0, "RIFF") && StartsWith(b, 8, "WAVE"))) {
        throw AssetError(address + ": not a WAV file (no RIFF/WAVE header)");
    }
    uint16_t formatTag = 0;
    uint32_t sampleRate = 0, byteRate = 0;
    bool haveFormat = false;
    std::optional<uint32_t> factSamples;
    size_t pos = 12;
    while (pos + 8 <= b.size()) {
        const uint8_t* chunk = b.data() + pos;
        uint32_t size = Le32(chunk + 4);
        size_t body = pos + 8;
        size_t available = b.size() - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || available < 16) throw AssetError(address + ": WAV format chunk is too short");
            formatTag = Le16(b.data() + body);
            sampleRate = Le32(b.data() + body + 4);
            byteRate = Le32(b.data() + body + 8);
            haveFormat = true;
        } else if (std::memcmp(chunk, "fact", 4) == 0 && size >= 4 && available >= 4) {
            factSamples = Le32(b.data() + body);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) throw AssetError(address + ": WAV data chunk comes before its format chunk");
            // A file cut short (or written while streaming, with the size left at its maximum)
            // holds only the bytes that are there.
            size_t dataBytes = std::min<size_t>(size, available);
            bool pcm = formatTag == 1 || formatTag == 3 || formatTag == 0xfffe;
            if (!pcm && factSamples && sampleRate > 0) return double(*factSamples) / sampleRate;
            if (byteRate == 0) throw AssetError(address + ": WAV header gives a byte rate of 0");
            return double(dataBytes) / byteRate;
        }
        // Chunks are padded to an even size.
        size_t advance = 8 + size_t(size) + (size & 1);
        if (advance > b.size() - pos) break;
        pos += advance;
    }
    throw AssetError(address + ": WAV file has no data chunk");
}

double AudioClipReader::Mp3Length(const std::vector<uint8_t>& b, const std::string& address) {
    size_t pos = Id3Size(b);
    size_t end = b.size();
    if (end >= 128 && StartsWith(b, end - 128, "TAG")) end -= 128; // ID3v1 trailer
    double seconds = 0.0;
    long frames = 0;
    Mp3Frame frame;
    while (pos + 4 <= end) {
        if (!ParseMp3Header(b.data() + pos, frame)) {
            ++pos; // lost sync: look for the next frame
            continue;
        }
        if (frames == 0) {
            // A first frame that holds a Xing/Info/VBRI header carries no sound.
            size_t scan = std::min(end, pos + 64);
            bool info = false;
            for (size_t i = pos + 4; i + 4 <= scan && !info; ++i) {
                info = std::memcmp(b.data() + i, "Xing", 4) == 0 || std::memcmp(b.data() + i, "Info", 4) == 0 ||
                       std::memcmp(b.data() + i, "VBRI", 4) == 0;
            }
            if (info) {
                ++frames;
                pos += frame.length;
                continue;
            }
        }
        seconds += double(frame.samples) / frame.sampleRate;
        ++frames;
        pos += frame.length;
    }
    if (frames == 0) throw AssetError(address + ": no MPEG audio frame found");
    return seconds;
}

double AudioClipReader::OggLength(const std::vector<uint8_t>& b, const std::string& address) {
    // The first page holds the codec's identification header; the last page's granule
    // position is the number of samples (per channel) up to its end.
    if (!StartsWith(b, 0, "OggS") || b.size() < 27) throw AssetError(address + ": not an Ogg file");
    size_t segments = b[26];
    size_t packet = 27 + segments;
    double rate = 0.0;
    uint64_t preSkip = 0;
    if (StartsWith(b, packet, "\x01vorbis") && b.size() >= packet + 16) {
        rate = Le32(b.data() + packet + 12);
    } else if (StartsWith(b, packet, "OpusHead") && b.size() >= packet + 12) {
        rate = 48000.0; // Opus positions always count at 48 kHz
        preSkip = Le16(b.data() + packet + 10);
    } else {
        throw AssetError(address + ": Ogg stream is neither Vorbis nor Opus");
    }
    if (rate <= 0.0) throw AssetError(address + ": Ogg stream gives a sample rate of 0");
    for (size_t pos = b.size() >= 27 ? b.size() - 27 : 0;; --pos) {
        if (StartsWith(b, pos, "OggS")) {
            uint64_t granule = Le64(b.data() + pos + 6);
            if (granule != UINT64_MAX) return double(granule > preSkip ? granule - preSkip : 0) / rate;
        }
        if (pos == 0) break;
    }
    throw AssetError(address + ": Ogg stream has no page with a sample position");
}

bool AudioClipReader::PlaysAsStream(const AudioClip& clip) {
    // Only one music plays at a time, so a short sound must never stream, whatever its format:
    // an effect would end the music.
    return clip.length() > kStreamLongerThan;
}

AudioClip* AudioClipReader::FromBytes(std::vector<uint8_t> bytes, const std::string& address) {
    double length = 0.0;
    switch (Sniff(bytes)) {
    case Format::Wav: length = WavLength(bytes, address); break;
    case Format::Mp3: {
        double fromHeaders = Mp3Length(bytes, address);
        length = AudioSystem::Backend().MeasureLength(bytes).value_or(fromHeaders);
        break;
    }
    case Format::Ogg: {
        length = OggLength(bytes, address);
        if (!VorbisLengthIsInTheHeaders(bytes)) length = AudioSystem::Backend().MeasureLength(bytes).value_or(length);
        break;
    }
    case Format::Unknown: throw AssetError(address + ": not a sound file this game can play (WAV, MP3 or OGG)");
    }
    auto* clip = new AudioClip(AssetAddress::NameOf(address), std::move(bytes), length);
    AudioSystem::Backend().Prepare(*clip);
    return clip;
}

Object* AudioClipReader::Read(const std::filesystem::path& file, const std::string& address) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) throw AssetError(address + ": cannot be read");
    std::vector<uint8_t> bytes(static_cast<size_t>(std::max<std::streamoff>(0, in.tellg())));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()))) {
        throw AssetError(address + ": cannot be read");
    }
    return FromBytes(std::move(bytes), address);
}

} // namespace engine
