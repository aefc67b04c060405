/*
 * Builds small WAV, MP3 and Ogg Vorbis streams in memory and compares the length that
 * AudioClipReader takes from them with one worked out by hand. The byte helpers append to a
 * vector, so the order of their calls is the layout of the file. Two files from a real encoder
 * back up the synthetic ones. The last tests write WAV files below a temporary asset root and load
 * them through AssetLoader and TemplateReader, which depends on process-wide state that their
 * fixture sets up and puts back.
 */
#include "engine/assets/AssetAddress.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/TemplateReader.h"
#include "engine/audio/AudioClipReader.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include "support/TestFolder.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

void Put32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
void Put16(Bytes& b, uint16_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void PutTag(Bytes& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(tag[i]));
}

// The defaults describe one second of sound: 8000 samples a second at 2 bytes each are 16000
// bytes. Tests change single fields from there. `dataBytes` is what is really appended,
// `claimedSize` what the header says instead.
struct WavFormat {
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t rate = 8000;
    uint16_t bits = 16;
    uint32_t dataBytes = 16000;
    bool listChunkBefore = false; // an odd-sized chunk between fmt and data
    std::optional<uint32_t> fact; // samples, for a compressed format
    std::optional<uint32_t> claimedSize; // data size written in the header, when it lies
};

// Without optional chunks the header takes 44 bytes: 12 for RIFF and WAVE, 24 for the fmt chunk
// and 8 for the start of data. Tests that damage a finished file rely on these offsets.
Bytes MakeWav(const WavFormat& s) {
    Bytes b;
    PutTag(b, "RIFF");
    Put32(b, 0); // patched below
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, s.format);
    Put16(b, s.channels);
    Put32(b, s.rate);
    uint16_t align = uint16_t(s.channels * s.bits / 8);
    Put32(b, s.rate * align);
    Put16(b, align);
    Put16(b, s.bits);
    if (s.listChunkBefore) {
        PutTag(b, "LIST");
        // The size leaves out the pad byte that brings the next chunk to an even offset. A reader
        // that skips 5 bytes instead of 6 looks for the data tag one byte early.
        Put32(b, 5);
        for (char c : std::string("INFOx")) b.push_back(uint8_t(c));
        b.push_back(0); // pad byte
    }
    if (s.fact) {
        PutTag(b, "fact");
        Put32(b, 4);
        Put32(b, *s.fact);
    }
    PutTag(b, "data");
    Put32(b, s.claimedSize.value_or(s.dataBytes));
    b.resize(b.size() + s.dataBytes, 0);
    // The RIFF size counts what follows its own tag and size field, hence 8 less than the file,
    // and is known once the samples are in: 44 + 16000 bytes give 16036.
    uint32_t riff = uint32_t(b.size() - 8);
    std::memcpy(b.data() + 4, &riff, 4);
    return b;
}

// MPEG-1 layer III at 128 kbit/s and 44.1 kHz: 417 bytes a frame (418 with padding), 1152 samples.
Bytes Mp3Frame(bool padded, uint8_t versionBits = 0xFB, uint8_t rateBits = 0x90) {
    Bytes f{0xFF, versionBits, uint8_t(rateBits | (padded ? 0x02 : 0x00)), 0x44};
    // A layer III frame of 1152 samples takes 144 * bit rate / sample rate bytes: 144 * 128000 /
    // 44100 is 417 rounded down. A version byte other than the two handled here leaves length 0,
    // and the resize then drops the header too.
    size_t length = versionBits == 0xFB ? (padded ? 418 : 417) : 0;
    if (versionBits == 0xF3) length = 72 * 64000 / 22050 + (padded ? 1 : 0); // MPEG-2, 64 kbit/s, 22.05 kHz
    f.resize(length, 0);
    return f;
}

// The granule position, at byte 6, counts the samples up to the end of the page. The one-entry
// segment table limits a packet to 254 bytes, since 255 would mean that it goes on in another
// segment. The checksum stays zero, so these pages suit a reader that does not verify it.
Bytes OggPage(uint64_t granule, const Bytes& packet) {
    Bytes p{'O', 'g', 'g', 'S', 0, 0};
    for (int i = 0; i < 8; ++i) p.push_back(uint8_t(granule >> (8 * i)));
    p.resize(p.size() + 12, 0); // serial, sequence, checksum
    p.push_back(1); // one segment
    p.push_back(uint8_t(packet.size()));
    p.insert(p.end(), packet.begin(), packet.end());
    return p;
}

Bytes VorbisHeader(uint32_t rate) {
    Bytes h{0x01, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 2};
    Put32(h, rate);
    h.resize(30, 0);
    return h;
}

double WavSeconds(const WavFormat& s) { return AudioClipReader::WavLength(MakeWav(s), "Assets/HotUpDate/Audio/x.wav"); }

TEST(AudioClipReaderTest, WavLengthComesFromTheHeader) {
    struct Case {
        const char* what;
        WavFormat format;
        double seconds;
    };
    WavFormat mono;
    WavFormat stereo;
    stereo.channels = 2;
    stereo.rate = 44100;
    stereo.dataBytes = 44100 * 4 / 4; // a quarter of a second
    WavFormat withList = mono;
    withList.listChunkBefore = true;
    WavFormat adpcm;
    adpcm.format = 2;
    // Taken as 16-bit samples, 1000 bytes would last 0.0625 s, so the expected 1.5 s can come from
    // the fact chunk alone.
    adpcm.dataBytes = 1000;
    adpcm.fact = 12000; // 1.5 s at 8 kHz, whatever the compressed size
    WavFormat cutShort = mono;
    // Believed as it stands, this size would mean about 268435 s. The expected 1.0 s holds the
    // reader to the bytes that are there.
    cutShort.claimedSize = 0xFFFFFFFF; // as written by a recorder that never finished the header
    WavFormat empty = mono;
    empty.dataBytes = 0;
    const Case cases[] = {
        {"16-bit mono 8 kHz, 16000 bytes", mono, 1.0},         {"16-bit stereo 44.1 kHz", stereo, 0.25},
        {"an odd-sized chunk before the data", withList, 1.0}, {"compressed, with a fact chunk", adpcm, 1.5},
        {"data size larger than the file", cutShort, 1.0},     {"no samples", empty, 0.0},
    };
    for (const Case& c : cases) EXPECT_NEAR(WavSeconds(c.format), c.seconds, 1e-9) << c.what;
}

TEST(AudioClipReaderTest, BrokenWavHeadersAreRefusedNamingTheFile) {
    Bytes notRiff = MakeWav({});
    notRiff[0] = 'X';
    Bytes noData = MakeWav({});
    noData.resize(36); // RIFF + fmt only
    WavFormat zeroRate;
    zeroRate.rate = 0;
    Bytes shortFmt = MakeWav({});
    // Low byte of the fmt size, after RIFF, its size, WAVE and the fmt tag. Eight bytes end before
    // the bits per sample, which lie 14 bytes into the chunk.
    shortFmt[16] = 8; // fmt chunk claims 8 bytes

    for (const Bytes& b : {notRiff, noData, MakeWav(zeroRate), shortFmt}) {
        try {
            AudioClipReader::WavLength(b, "Assets/HotUpDate/Audio/Bad.wav");
            ADD_FAILURE() << "a broken header was accepted";
        } catch (const AssetError& e) {
            EXPECT_NE(std::string(e.what()).find("Assets/HotUpDate/Audio/Bad.wav"), std::string::npos) << e.what();
        }
    }
}

TEST(AudioClipReaderTest, Mp3LengthAddsUpTheFrames) {
    // 100 frames of 1152 samples at 44.1 kHz, with an ID3v2 tag in front, a stray byte between
    // two frames and an ID3v1 tag at the end.
    Bytes file{'I', 'D', '3', 3, 0, 0, 0, 0, 0, 20};
    file.resize(file.size() + 20, 0);
    for (int i = 0; i < 100; ++i) {
        // 34 of the frames are padded to 418 bytes, so stepping by a fixed 417 would lose the
        // frame starts.
        Bytes f = Mp3Frame(i % 3 == 0);
        file.insert(file.end(), f.begin(), f.end());
        if (i == 50) file.push_back(0x00);
    }
    Bytes tag(128, 0);
    std::memcpy(tag.data(), "TAG", 3);
    file.insert(file.end(), tag.begin(), tag.end());
    EXPECT_EQ(AudioClipReader::Sniff(file), AudioClipReader::Format::Mp3);
    EXPECT_NEAR(AudioClipReader::Mp3Length(file, "a.mp3"), 100 * 1152 / 44100.0, 1e-9);

    // MPEG-2 layer III frames hold 576 samples.
    Bytes mpeg2;
    for (int i = 0; i < 10; ++i) {
        Bytes f = Mp3Frame(false, 0xF3, 0x80);
        mpeg2.insert(mpeg2.end(), f.begin(), f.end());
    }
    EXPECT_NEAR(AudioClipReader::Mp3Length(mpeg2, "b.mp3"), 10 * 576 / 22050.0, 1e-9);

    // A leading Xing frame describes the stream and holds no sound.
    Bytes vbr = Mp3Frame(false);
    // Byte 36 is past the 4-byte frame header and the 32 bytes of side information of a
    // two-channel MPEG-1 frame. The expected length counts 10 frames, not 11.
    std::memcpy(vbr.data() + 36, "Xing", 4);
    for (int i = 0; i < 10; ++i) {
        Bytes f = Mp3Frame(false);
        vbr.insert(vbr.end(), f.begin(), f.end());
    }
    EXPECT_NEAR(AudioClipReader::Mp3Length(vbr, "c.mp3"), 10 * 1152 / 44100.0, 1e-9);

    EXPECT_THROW(AudioClipReader::Mp3Length(Bytes(500, 0x11), "d.mp3"), AssetError);
}

TEST(AudioClipReaderTest, OggLengthIsTheLastPagePositionOverTheRate) {
    Bytes file = OggPage(0, VorbisHeader(48000));
    Bytes middle = OggPage(48000, Bytes(40, 7));
    // Position 168000 at 48 kHz is 3.5 s; stopping at the middle page would give 1 s.
    Bytes last = OggPage(48000 * 3 + 24000, Bytes(40, 9));
    file.insert(file.end(), middle.begin(), middle.end());
    file.insert(file.end(), last.begin(), last.end());
    EXPECT_EQ(AudioClipReader::Sniff(file), AudioClipReader::Format::Ogg);
    EXPECT_NEAR(AudioClipReader::OggLength(file, "m.ogg"), 3.5, 1e-9);

    Bytes notVorbis = OggPage(0, Bytes(30, 0));
    EXPECT_THROW(AudioClipReader::OggLength(notVorbis, "n.ogg"), AssetError);
}

TEST(AudioClipReaderTest, ShortClipsOfAnyFormatPlayAsChunksAndLongOnesAsMusic) {
    WavFormat longWav;
    longWav.dataBytes = 16000 * 30;
    AudioClip shortClip("s", MakeWav({}), 1.0);
    AudioClip longClip("l", MakeWav(longWav), 30.0);
    Bytes mp3;
    for (int i = 0; i < 3; ++i) {
        Bytes f = Mp3Frame(false);
        mp3.insert(mp3.end(), f.begin(), f.end());
    }
    // Both MP3 clips share the same bytes and differ in the length handed to the constructor, so
    // the choice between chunk and music has to come from the length.
    AudioClip shortMp3("m", mp3, 0.08);
    AudioClip longMp3("m", mp3, 40.0);
    EXPECT_FALSE(AudioClipReader::PlaysAsStream(shortClip));
    EXPECT_TRUE(AudioClipReader::PlaysAsStream(longClip));
    EXPECT_FALSE(AudioClipReader::PlaysAsStream(shortMp3)) << "an effect would end the music";
    EXPECT_TRUE(AudioClipReader::PlaysAsStream(longMp3));
}

Bytes ReadFixture(const std::string& name) {
    std::ifstream in(fs::path(QM_SOURCE_DIR) / "tests/engine/audio/data" / name, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(AudioClipReaderTest, EncodedFilesFromARealEncoderGetTheirLength) {
    // Made with sox: 0.75 s of tone, which the MP3 encoder pads to 0.809 s (as sox reads it back),
    // and 1.25 s of tone in Vorbis.
    Bytes mp3 = ReadFixture("Short.mp3");
    Bytes ogg = ReadFixture("Short.ogg");
    ASSERT_FALSE(mp3.empty());
    ASSERT_FALSE(ogg.empty());
    EXPECT_EQ(AudioClipReader::Sniff(mp3), AudioClipReader::Format::Mp3);
    // The margin is well below one layer III frame, which lasts at least 0.024 s, so a frame too
    // many or too few shows.
    EXPECT_NEAR(AudioClipReader::Mp3Length(mp3, "Short.mp3"), 0.809, 0.005);
    EXPECT_EQ(AudioClipReader::Sniff(ogg), AudioClipReader::Format::Ogg);
    EXPECT_NEAR(AudioClipReader::OggLength(ogg, "Short.ogg"), 1.25, 0.001);
}

class AudioAssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::Get().Reset();
        AudioSystem::Close();
        Debug::SetCapture(true);
        Debug::SetEcho(false);
        Debug::ClearLines();
        root = TestFolder("qm_audio_");
        fs::remove_all(root);
        fs::create_directories(root / "Assets/HotUpDate/Audio");
        // Addresses such as Assets/HotUpDate/Audio/Buff.wav are looked up below this folder from
        // here on. The root is process-wide, which is why TearDown points it back at the source
        // tree.
        AssetAddress::SetRoot(root);
        AudioComponents::Register();
    }
    void TearDown() override {
        Scene::Get().Reset();
        AssetAddress::SetRoot(QM_SOURCE_DIR);
        fs::remove_all(root);
    }
    void Write(const std::string& rel, const Bytes& bytes) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a test loads it. Its folder has to exist already.
        std::ofstream(root / rel, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    fs::path root;
};

TEST_F(AudioAssetTest, LoaderReadsClipsWithTheirLengthAndRefusesOtherFiles) {
    WavFormat twoSeconds;
    twoSeconds.dataBytes = 32000;
    Write("Assets/HotUpDate/Audio/Buff.wav", MakeWav(twoSeconds));
    Write("Assets/HotUpDate/Audio/Notes.wav", Bytes{'h', 'e', 'l', 'l', 'o'});

    auto good = AssetLoader::LoadAsync<AudioClip>("Assets/HotUpDate/Audio/Buff.wav");
    auto bad = AssetLoader::LoadAsync<AudioClip>("Assets/HotUpDate/Audio/Notes.wav");
    Scene::Get().Step(1.0 / 60.0);
    Scene::Get().Step(1.0 / 60.0);
    ASSERT_EQ(good.Status(), LoadStatus::Succeeded);
    EXPECT_EQ(good.Result()->name(), "Buff");
    EXPECT_NEAR(good.Result()->length(), 2.0, 1e-9);
    EXPECT_EQ(bad.Status(), LoadStatus::Failed);
    bool named = false;
    for (const auto& line : Debug::Lines()) {
        named |= line.rfind("ERROR ", 0) == 0 && line.find("Assets/HotUpDate/Audio/Notes.wav") != std::string::npos;
    }
    EXPECT_TRUE(named) << "the refused file is named in an error line";
}

TEST_F(AudioAssetTest, TemplateSetsTheSourcesClipAndClampsItsVolume) {
    Write("Assets/HotUpDate/Audio/Ending.wav", MakeWav({}));
    GameObject* t = TemplateReader::ReadTemplate(
        R"({"name": "Jingle", "plain": true, "components": [
             {"type": "AudioSource", "clip": "Assets/HotUpDate/Audio/Ending.wav", "volume": 2.5, "loop": true},
             {"type": "AudioListener"}]})",
        "Assets/HotUpDate/UI/Jingle.prefab");
    // The checks run on a copy, so they also cover that the clip, the clamped volume and the loop
    // flag survive Instantiate.
    GameObject* jingle = GameObject::Instantiate(t);
    auto* source = jingle->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->clip(), nullptr);
    EXPECT_NEAR(source->clip()->length(), 1.0, 1e-9);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    EXPECT_TRUE(source->loop());

    EXPECT_THROW(
        TemplateReader::ReadTemplate(
            R"({"name": "Bad", "components": [{"type": "AudioSource", "clip": "Assets/HotUpDate/Audio/None.wav"}]})",
            "Assets/HotUpDate/UI/Bad.prefab"),
        AssetError);
}

} // namespace
