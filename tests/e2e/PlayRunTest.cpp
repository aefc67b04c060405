// Whole-game runs: the real program, headless, played by a script the way a person would.
#include <gtest/gtest.h>

#include "support/PlayScript.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct RunResult {
    int exitCode = -1;
    std::vector<std::string> log;
    fs::path dataDir;
};

// What a run played, as SDL's disk driver wrote it: 16-bit stereo samples, 44100 a second,
// from the opening of the sound device to the end of the run.
struct Recording {
    std::vector<int16_t> samples;

    double seconds() const { return double(samples.size()) / 2.0 / 44100.0; }
    // The loudest sample between two times (seconds from the start; negative: from the end).
    int Peak(double from, double to) const {
        if (from < 0) from += seconds();
        if (to < 0) to += seconds();
        size_t a = std::min(samples.size(), size_t(std::max(0.0, from) * 44100.0) * 2);
        size_t b = std::min(samples.size(), size_t(std::max(0.0, to) * 44100.0) * 2);
        int peak = 0;
        for (size_t i = a; i < b; ++i) peak = std::max(peak, std::abs(int(samples[i])));
        return peak;
    }
    static Recording Read(const fs::path& file) {
        Recording r;
        std::ifstream in(file, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        r.samples.resize(bytes.size() / 2);
        for (size_t i = 0; i < r.samples.size(); ++i) {
            r.samples[i] = int16_t(uint16_t(uint8_t(bytes[2 * i])) | uint16_t(uint8_t(bytes[2 * i + 1])) << 8);
        }
        return r;
    }
};

class PlayRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_'); // a case of a table of runs: "Test/2"
        dir = fs::temp_directory_path() / ("qm_e2e_" + std::to_string(::getpid()) + "_" + name);
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    RunResult Play(const std::string& script, const std::string& extra = "",
                   const std::string& environment = "SDL_AUDIODRIVER=dummy") {
        fs::path scriptFile = dir / "play.txt";
        std::ofstream(scriptFile) << script;
        RunResult r;
        r.dataDir = dir / "data";
        fs::path logFile = dir / "log.txt";
        std::string cmd = std::string("cd '") + QM_SOURCE_DIR + "' && SDL_VIDEODRIVER=dummy " + environment + " '" +
                          QM_BINARY_DIR + "/quellmark' --headless --seed 7 --data-dir '" + r.dataDir.string() +
                          "' --log '" + logFile.string() + "' --script '" + scriptFile.string() + "' " + extra +
                          " > /dev/null 2>&1";
        int status = std::system(cmd.c_str());
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(logFile);
        for (std::string line; std::getline(in, line);) r.log.push_back(line);
        return r;
    }
    // The same run with its sound recorded: played at real time through the disk driver.
    RunResult PlayWithSound(const std::string& script, Recording& sound, const std::string& extra = "") {
        fs::path file = dir / "sound.raw";
        RunResult r =
            Play(script, "--sound " + extra, "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + file.string() + "'");
        sound = Recording::Read(file);
        return r;
    }
    static int Count(const RunResult& r, const std::string& line) {
        int n = 0;
        for (const auto& l : r.log) n += l == line;
        return n;
    }
    static std::string Errors(const RunResult& r) {
        std::string all;
        for (const auto& l : r.log) {
            if (l.rfind("ERROR ", 0) == 0) all += l + "\n";
        }
        return all;
    }

    fs::path dir;
};

using PlayScript::StartOfRun;
const std::string& kPanel = PlayScript::kGamePanel;

TEST_F(PlayRunTest, ANewPlayerPlaysARunToItsEndingAndStartsAgain) {
    std::string script = StartOfRun();
    script += "swipe right\nwait 1.0\nswipe right\nwait 1.0\n";
    // The counter reached 2: the buy-buff guide points at the buff bar until a slot is opened.
    script += PlayScript::DeclineFirstBuff();
    for (int i = 0; i < 40; ++i) script += "swipe right\nwait 1.0\n";
    script += std::string("click ") + kPanel + "EndingPanel/UpFrame/ButtonList/Btn_F\nwait 1.5\nquit\n";
    RunResult r = Play(script);

    EXPECT_EQ(r.exitCode, 0) << Errors(r);
    EXPECT_TRUE(Errors(r).empty()) << Errors(r);
    // The boot's steps, in order, then two runs with an ending between them.
    EXPECT_EQ(Count(r, "开始读取"), 11);
    EXPECT_EQ(Count(r, "游戏界面需要打开结局界面"), 1);
    EXPECT_EQ(Count(r, "计数系统初始化"), 2);
    EXPECT_GE(Count(r, "现在设置为正面了"), 10);

    // The save written at the ending and again at the restart keeps the guides as done.
    fs::path save = r.dataDir / "SaveData.json";
    ASSERT_TRUE(fs::exists(save));
    std::ifstream in(save, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string text = bytes.str();
    ASSERT_GE(text.size(), 3u);
    EXPECT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(text.find("\"isCoure_1\":false"), std::string::npos);
    EXPECT_NE(text.find("\"isCoure_2\":false"), std::string::npos);
    EXPECT_EQ(std::ifstream(r.dataDir / "isPresmission.txt").get(), 'T');
}

TEST_F(PlayRunTest, AnActionThatCannotBeDoneIsAnErrorNamingTheScriptLineAndFailsTheRun) {
    RunResult r = Play("wait 1.5\nclick GameRoot/UICamera/Canvas/NoSuchPanel\nquit\n");
    EXPECT_NE(r.exitCode, 0);
    std::string errors = Errors(r);
    EXPECT_NE(errors.find("play.txt:2:"), std::string::npos) << errors;
}

TEST_F(PlayRunTest, TheProgressOfOneStartIsThereOnTheNext) {
    RunResult first = Play(StartOfRun() + "swipe left\nwait 1.0\nquit\n");
    ASSERT_EQ(first.exitCode, 0) << Errors(first);
    // The second start reads the save of the first: no new data is made, and no question asked.
    RunResult second = Play("wait 1.5\nquit\n");
    EXPECT_EQ(second.exitCode, 0) << Errors(second);
    EXPECT_EQ(Count(first, "新建数据"), 1);
    EXPECT_EQ(Count(second, "新建数据"), 0);
}

// A short drag that springs back: it ends the swipe guide, whose shade covers the screen, and
// answers nothing (for the default 540 x 960 window).
const char* const kEndSwipeGuide = "drag 270 405 300 405 0.3\nwait 0.6\n";

TEST_F(PlayRunTest, AQuickFlickPastTheMarkerAnswersTheCard) {
    // In the 540 x 960 window a canvas unit is half a pixel: the marker stands 150 pixels out.
    // The finger starts the drag, is 250 pixels out in the next frame and lets go at once,
    // long before the card has followed it.
    std::string script = StartOfRun() + kEndSwipeGuide;
    script += "press 270 405\nmove 285 405\nmove 520 405\nrelease 520 405\nwait 1.0\nquit\n";
    RunResult r = Play(script);
    ASSERT_EQ(r.exitCode, 0) << Errors(r);
    EXPECT_EQ(Count(r, "卡片出队啦啦啦啦啦啦啦啦啦啦啦啦啦啦啦啦啦啦啦啦啦啦啦啦"), 1) << "the card sprang back";
}

TEST_F(PlayRunTest, ABuffBoughtInOneRunDoesNotActInTheNext) {
    std::string script = StartOfRun() + kEndSwipeGuide;
    script += std::string("click ") + kPanel + "Panel/DonwFrame/Buff/Slot1/BuffSell\nwait 0.3\n";
    script += std::string("click ") + kPanel + "BuyBuffPanel/Farme/ButtonList/TButton\nwait 3.5\n";
    script += "click RewardedAdOverlay/Panel/CloseButton\nwait 0.5\nswipe right\nwait 1.0\n";
    // Back to the start screen, and a new run.
    script += std::string("click ") + kPanel + "Panel/UpFrame/Button\nwait 0.3\n";
    script += std::string("click ") + kPanel + "RetrunMainPanel/RetrunMain/ButtonList/TButton\nwait 1.0\n";
    script += "click GameRoot/UICamera/Canvas/MainPanel(Clone)/MiFrame/BG/GameStartButton\nwait 1.5\nquit\n";
    RunResult r = Play(script);
    ASSERT_EQ(r.exitCode, 0) << Errors(r);

    // The slot's uses are logged as it is bought and at each settle it acts on.
    auto secondRun = std::find(r.log.begin(), r.log.end(), "计数系统初始化");
    ASSERT_NE(secondRun, r.log.end());
    secondRun = std::find(secondRun + 1, r.log.end(), "计数系统初始化");
    ASSERT_NE(secondRun, r.log.end()) << "no second run";
    const auto uses = [](auto from, auto to) {
        return std::count_if(from, to, [](const std::string& l) { return l.rfind("buff的次数有", 0) == 0; });
    };
    EXPECT_EQ(uses(r.log.begin(), secondRun), 2) << "bought, then one answer";
    EXPECT_EQ(uses(secondRun, r.log.end()), 0) << "the buff acted on the new run";
}

// The pixels of rows `top` to `bottom` (counted from the top) of a screenshot, as RGBA bytes.
std::vector<uint8_t> Rows(const fs::path& png, int top, int bottom) {
    std::vector<uint8_t> out;
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    if (!loaded) return out;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return out;
    for (int y = std::max(0, top); y < std::min(bottom, rgba->h); ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        out.insert(out.end(), row, row + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return out;
}

TEST_F(PlayRunTest, TwoAnswersTakenBackThroughTheVideoBringTheRunBackToItsStart) {
    const std::string undo = std::string("click ") + kPanel + "Panel/DonwFrame/GameObject/Image\nwait 0.3\n" +
                             "click " + kPanel + "AdvertisingFrame/AdvertisingFrame/ButtonList/TButton\nwait 3.5\n" +
                             "click RewardedAdOverlay/Panel/CloseButton\nwait 1.5\n";
    std::string script = StartOfRun() + kEndSwipeGuide + "wait 0.4\nscreenshot " + (dir / "start.png").string() + "\n";
    script += "swipe right\nwait 1.0\nswipe left\nwait 1.5\n";
    script += PlayScript::DeclineFirstBuff();
    script += "screenshot " + (dir / "answered.png").string() + "\n";
    script += undo + undo + "screenshot " + (dir / "undone.png").string() + "\nquit\n";
    RunResult r = Play(script, "--window 540x960");
    ASSERT_EQ(r.exitCode, 0) << Errors(r);
    EXPECT_TRUE(Errors(r).empty()) << Errors(r);

    // The four value bars (rows 105 to 200 of the 540 x 960 window) stand at 50 again, exactly
    // as at the start of the run, and the answers had moved them.
    const std::vector<uint8_t> start = Rows(dir / "start.png", 105, 200);
    ASSERT_FALSE(start.empty());
    EXPECT_NE(Rows(dir / "answered.png", 105, 200), start);
    EXPECT_TRUE(Rows(dir / "undone.png", 105, 200) == start) << "the bars differ from the run's start";
}

// Music plays at a tenth of full volume and peaks in the hundreds; the effects reach thousands.
// A recording is read as a row of 50 ms windows: '.' silent, 'm' quiet (music, or the fading
// tail of an effect), 'E' loud (an effect). The game runs at real time, but a busy machine can
// delay it, so the checks look at the order of what is heard, not at exact times.
constexpr int kHeard = 60;
constexpr int kEffect = 3000;
std::string Shape(const Recording& sound) {
    std::string shape;
    for (double t = 0.0; t + 0.05 <= sound.seconds(); t += 0.05) {
        int peak = sound.Peak(t, t + 0.05);
        shape += peak >= kEffect ? 'E' : peak >= kHeard ? 'm' : peak == 0 ? '.' : '_';
    }
    return shape;
}
bool Holds(const std::string& shape, const std::string& pattern) {
    return std::regex_search(shape, std::regex(pattern));
}

std::string StartAndSwipeOnce() { return StartOfRun() + "swipe right\nwait 1.5\n"; }

// To the first ending (a value runs out after about fifteen answers, seed 7), then "观看续命"
// and the undo offer's watch button.
std::string ToTheFirstEndingAndWatchTheUndo() {
    std::string script = StartAndSwipeOnce() + "swipe right\nwait 1.0\n";
    script += PlayScript::DeclineFirstBuff();
    for (int i = 0; i < 22; ++i) script += "swipe right\nwait 0.8\n";
    script += "wait 2.0\n";
    script += std::string("click ") + kPanel + "EndingPanel/UpFrame/ButtonList/Btn_T\nwait 0.5\n";
    return script + "click " + kPanel + "AdvertisingFrame/AdvertisingFrame/ButtonList/TButton\n";
}

TEST_F(PlayRunTest, MusicAndEffectsReachTheSoundDevice) {
    // The ending's answer is taken back through the stand-in video.
    std::string script = ToTheFirstEndingAndWatchTheUndo() + "wait 3.5\n";
    script += "click RewardedAdOverlay/Panel/CloseButton\nwait 2.5\nquit\n";
    Recording sound;
    RunResult r = PlayWithSound(script, sound);

    ASSERT_EQ(r.exitCode, 0) << Errors(r);
    EXPECT_TRUE(Errors(r).empty()) << Errors(r);
    ASSERT_EQ(Count(r, "游戏界面需要打开结局界面"), 1)
        << "the run was to reach one ending; cards turned: " << Count(r, "现在设置为正面了");
    const std::string shape = Shape(sound);
    // Out of the start screen's silence the start button's click, then (once the game screen
    // is made, which can take a moment) the music alone for a second and more until the first
    // answer's sound rises above it ...
    EXPECT_TRUE(Holds(shape, "\\.E+[^E]{0,10}m{20,}E")) << shape;
    // ... at the ending the music stops (silence through the video) and it comes back with the
    // card taken back from the ending, to the end of the run.
    EXPECT_TRUE(Holds(shape, "m{20,}.*E[^.]*\\.{40,}[^.]*m{20,}[._]{0,6}$")) << shape;
}

TEST_F(PlayRunTest, AMissingMusicClipIsLoggedAndTheEffectsStillPlay) {
    fs::path assets = dir / "game";
    fs::create_directories(assets);
    fs::copy(fs::path(QM_SOURCE_DIR) / "Assets", assets / "Assets", fs::copy_options::recursive);
    fs::remove(assets / "Assets/HotUpDate/Audio/GameBGM.mp3");
    Recording sound;
    RunResult r = PlayWithSound(StartAndSwipeOnce() + "quit\n", sound, "--assets '" + assets.string() + "'");

    EXPECT_EQ(r.exitCode, 0) << Errors(r);
    EXPECT_EQ(Errors(r), "ERROR 未找到资源：Assets/HotUpDate/Audio/GameBGM.mp3\n");
    const std::string shape = Shape(sound);
    // The clicks and the answer's sounds, each fading away into silence: no music.
    EXPECT_FALSE(Holds(shape, "m{20,}")) << shape;
    EXPECT_TRUE(Holds(shape, "E[^.]*\\.{20,}E[^.]*\\.{20,}E")) << shape;
}

// The rewarded videos as the stand-in network gives them (--ads): what a buy, a grant and the
// undo from an ending leave on the screen and in the slot, for each way the network can go.
struct AdsCase {
    const char* mode;
    bool showsVideo; // a video comes up, to be watched and closed
    const char* miss; // what the asking panel says; nullptr: the video pays out
};

const char* const kNoVideo = "影像尚未备好，请稍候再试。";
const char* const kUnpaid = "影像未竟其功，所求未得，可再试一次。";
const AdsCase kAdsCases[] = {
    {"ok", true, nullptr},          {"init-fail", false, kNoVideo},
    {"load-fail", false, kNoVideo}, {"invalid-reward", true, kUnpaid},
    {"skip", true, kUnpaid},
};

void PrintTo(const AdsCase& c, std::ostream* out) { *out << "--ads " << c.mode; }

class AdsRunTest : public PlayRunTest, public ::testing::WithParamInterface<AdsCase> {
protected:
    bool Pays() const { return GetParam().miss == nullptr; }
    // Watching the video to its end and closing it, when one comes up.
    std::string Watch() const {
        return GetParam().showsVideo ? "wait 3.5\nclick RewardedAdOverlay/Panel/CloseButton\n" : "";
    }
    RunResult PlayAds(const std::string& script, const std::string& extra = "") {
        return Play(script, std::string("--ads ") + GetParam().mode + " " + extra);
    }
    static std::string Expect(const std::string& path) { return std::string("expect ") + kPanel + path + "\n"; }
    static std::string ExpectNo(const std::string& path) { return std::string("expect no ") + kPanel + path + "\n"; }
    static std::string Reads(const std::string& path, const std::string& text) {
        return std::string("expect ") + kPanel + path + " = " + text + "\n";
    }
    static long Uses(const RunResult& r) {
        return std::count_if(r.log.begin(), r.log.end(),
                             [](const std::string& l) { return l.rfind("buff的次数有", 0) == 0; });
    }
};

const char* const kBuyText = "BuyBuffPanel/Farme/UpFrame/Text/Text";
const char* const kSlotBadge = "Panel/DonwFrame/Buff/Slot1/BuffSell/IsAds";

TEST_P(AdsRunTest, ABuffBoughtFromItsSlotComesOnlyWithAPaidVideoAndThePanelSaysWhyNot) {
    std::string script = StartOfRun() + kEndSwipeGuide;
    script += std::string("click ") + kPanel + "Panel/DonwFrame/Buff/Slot1/BuffSell\nwait 0.3\n";
    script += std::string("click ") + kPanel + "BuyBuffPanel/Farme/ButtonList/TButton\n" + Watch() + "wait 0.5\n";
    if (Pays()) {
        script += ExpectNo("BuyBuffPanel") + ExpectNo(kSlotBadge);
    } else {
        // The panel that asked stays open and says why; the slot is still locked.
        script += Reads(kBuyText, GetParam().miss) + Expect(kSlotBadge);
        script += "screenshot " + (dir / "buy.png").string() + "\n";
        script += std::string("click ") + kPanel + "BuyBuffPanel/Farme/ButtonList/FButton\nwait 0.3\n";
    }
    script += "swipe right\nwait 1.0\nquit\n";
    RunResult r = PlayAds(script, "--window 540x960");
    ASSERT_EQ(r.exitCode, 0) << Errors(r);
    EXPECT_TRUE(Errors(r).empty()) << Errors(r);
    // A buff that came is logged as it arrives and acts on the next answer; one that did not
    // never acts.
    EXPECT_EQ(Uses(r), Pays() ? 2 : 0);
    if (!Pays()) EXPECT_TRUE(fs::exists(dir / "buy.png"));
}

// A copy of the game whose every right answer grants the first buff (the first slot's).
fs::path GameGrantingOnTheRight(const fs::path& dir) {
    fs::path game = dir / "game";
    fs::create_directories(game);
    fs::copy(fs::path(QM_SOURCE_DIR) / "Assets", game / "Assets", fs::copy_options::recursive);
    for (const char* name : {"MainCircuitEvent.CSV", "BranchEvent.CSV", "OrdinaryRandomEvent.CSV"}) {
        const fs::path file = game / "Assets/HotUpDate/Tables" / name;
        std::ifstream in(file, std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        in.close();
        auto cells = [](const std::string& line) {
            std::vector<std::string> out;
            std::stringstream ss(line);
            for (std::string cell; std::getline(ss, cell, ',');) out.push_back(cell);
            return out;
        };
        const std::vector<std::string> header = cells(lines.at(0));
        const auto column = [&](const char* c) { return std::find(header.begin(), header.end(), c) - header.begin(); };
        const size_t buff = column("rightBuffId"), chance = column("buffChance");
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        for (size_t i = 0; i < lines.size(); ++i) {
            std::vector<std::string> row = cells(lines[i]);
            if (i >= 3 && lines[i].rfind('#', 0) != 0 && row.size() == header.size()) {
                row[buff] = "1";
                row[chance] = "101"; // the draw in [1, 101) is always below it
            }
            for (size_t c = 0; c < row.size(); ++c) out << (c ? "," : "") << row[c];
            out << "\n";
        }
    }
    return game;
}

TEST_P(AdsRunTest, ABuffAnAnswerGrantsIsAnnouncedOnlyOnceTheSlotHoldsIt) {
    const fs::path game = GameGrantingOnTheRight(dir);
    // While the video runs nothing claims the buff (the tip would close by itself before the
    // video ends).
    std::string script = StartOfRun() + kEndSwipeGuide + "swipe right\nwait 0.5\n" + ExpectNo("BuffTip");
    script += Watch() + "wait 0.5\n";
    if (Pays()) {
        script += Expect("BuffTip") + ExpectNo("BuyBuffPanel") + ExpectNo(kSlotBadge);
    } else {
        // No tip; the buy-buff panel of the granted buff says why it did not come.
        script += ExpectNo("BuffTip") + Reads(kBuyText, GetParam().miss) + Expect(kSlotBadge);
    }
    script += "quit\n";
    RunResult r = PlayAds(script, "--assets '" + game.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << Errors(r);
    EXPECT_TRUE(Errors(r).empty()) << Errors(r);
    EXPECT_EQ(Uses(r), Pays() ? 1 : 0);
}

TEST_P(AdsRunTest, TheUndoFromAnEndingGoesOnOnlyWithAPaidVideoAndOtherwiseLeavesTheEndingOpen) {
    std::string script = ToTheFirstEndingAndWatchTheUndo() + Watch() + "wait 1.0\n";
    if (Pays()) {
        // The answer is taken back and play goes on.
        script += ExpectNo("EndingPanel") + ExpectNo("AdvertisingFrame") + "swipe left\nwait 1.0\n";
    } else {
        // The offer says why and the ending stays behind it: the player can decline, and then
        // start again from the ending.
        script += Expect("EndingPanel") + Reads("AdvertisingFrame/AdvertisingFrame/Text", GetParam().miss);
        const std::string decline =
            std::string("click ") + kPanel + "AdvertisingFrame/AdvertisingFrame/ButtonList/FButton\nwait 0.3\n";
        script += decline + Expect("EndingPanel");
        // Opened again, the offer makes its offer again.
        script += std::string("click ") + kPanel + "EndingPanel/UpFrame/ButtonList/Btn_T\nwait 0.3\n";
        script += Reads("AdvertisingFrame/AdvertisingFrame/Text", "观看一段影像，即可收回上一次的决定。") + decline;
        script += "click " + std::string(kPanel) + "EndingPanel/UpFrame/ButtonList/Btn_F\nwait 1.5\n";
    }
    script += "quit\n";
    RunResult r = PlayAds(script);
    ASSERT_EQ(r.exitCode, 0) << Errors(r);
    EXPECT_TRUE(Errors(r).empty()) << Errors(r);
    ASSERT_EQ(Count(r, "游戏界面需要打开结局界面"), 1)
        << "the run was to reach one ending; cards turned: " << Count(r, "现在设置为正面了");
    EXPECT_EQ(Count(r, "计数系统初始化"), Pays() ? 1 : 2) << "a new run only when the undo brought nothing";
}

INSTANTIATE_TEST_SUITE_P(EachMode, AdsRunTest, ::testing::ValuesIn(kAdsCases),
                         [](const ::testing::TestParamInfo<AdsCase>& info) {
                             std::string name = info.param.mode;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
