// The game in a real window: under Xvfb, the first card of a run is dragged with real pointer
// events (xdotool moves and presses the X server's pointer) and must commit; the window's
// picture of the state that follows must match the offscreen one of the same state, reached
// by the same drag from a headless script.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool OnPath(const char* tool) {
    return std::system((std::string("command -v ") + tool + " > /dev/null 2>&1").c_str()) == 0;
}

std::vector<std::string> Lines(const fs::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

int Count(const std::vector<std::string>& log, const std::string& line) {
    int n = 0;
    for (const auto& l : log) n += l == line;
    return n;
}

std::string Errors(const std::vector<std::string>& log) {
    std::string all;
    for (const auto& l : log) {
        if (l.rfind("ERROR ", 0) == 0) all += l + "\n";
    }
    return all;
}

struct Difference {
    double mean = 0.0; // mean absolute channel difference, 0..255
    double farFraction = 1.0; // pixels with a channel more than 64 apart
};

Difference Compare(const fs::path& a, const fs::path& b) {
    Difference d;
    SDL_Surface* sa = IMG_Load(a.c_str());
    SDL_Surface* sb = IMG_Load(b.c_str());
    if (sa && sb && sa->w == sb->w && sa->h == sb->h) {
        SDL_Surface* ca = SDL_ConvertSurfaceFormat(sa, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_Surface* cb = SDL_ConvertSurfaceFormat(sb, SDL_PIXELFORMAT_ARGB8888, 0);
        double sum = 0.0;
        long far = 0;
        for (int y = 0; y < ca->h; ++y) {
            const auto* ra = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(ca->pixels) + y * ca->pitch);
            const auto* rb = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(cb->pixels) + y * cb->pitch);
            for (int x = 0; x < ca->w; ++x) {
                int worst = 0;
                for (int shift = 0; shift <= 16; shift += 8) {
                    int diff = std::abs(int((ra[x] >> shift) & 0xFF) - int((rb[x] >> shift) & 0xFF));
                    sum += diff;
                    worst = std::max(worst, diff);
                }
                far += worst > 64;
            }
        }
        double pixels = double(ca->w) * ca->h;
        d.mean = sum / (pixels * 3.0);
        d.farFraction = double(far) / pixels;
        SDL_FreeSurface(ca);
        SDL_FreeSurface(cb);
    }
    if (sa) SDL_FreeSurface(sa);
    if (sb) SDL_FreeSurface(sb);
    return d;
}

class WindowRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Of this process alone: other checkouts may run the same test at the same time.
        dir = fs::temp_directory_path() / ("qm_window_run_" + std::to_string(getpid()));
        fs::remove_all(dir);
        for (const char* run : {"window", "headless"}) {
            fs::create_directories(dir / run / "data");
            std::ofstream(dir / run / "data" / "isPresmission.txt") << "True\n";
        }
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }

    // To the first card of a run; then the drag (none: done from outside) and a still screen.
    static std::string Script(const fs::path& shots, const std::string& drag) {
        const std::string panel = "GameRoot/UICamera/Canvas/";
        return "wait 1.5\nclick " + panel + "MainPanel(Clone)/StartPanel\nwait 0.3\nclick " + panel +
               "MainPanel(Clone)/MiFrame/BG/GameStartButton\nwait 1.5\nclick " + panel +
               "GamePanel(Clone)/LevelTip/Frame\nwait 0.5\nscreenshot " + (shots / "ready.png").string() + "\n" + drag +
               "wait 10\nscreenshot " + (shots / "after.png").string() + "\nquit\n";
    }
    std::string Game(const std::string& run, const std::string& options) const {
        fs::path d = dir / run;
        return "'" + std::string(QM_BINARY_DIR) + "/quellmark' --seed 7 --data-dir '" + (d / "data").string() +
               "' --log '" + (d / "log.txt").string() + "' --script '" + (d / "play.txt").string() + "' " + options;
    }

    fs::path dir;
};

TEST_F(WindowRunTest, ARealPointerDragCommitsAndTheWindowShowsWhatTheOffscreenPathDraws) {
    if (!OnPath("xvfb-run") || !OnPath("xdotool"))
        GTEST_SKIP() << "needs xvfb-run and xdotool (scripts/packages-test.txt)";
    std::ofstream(dir / "window" / "play.txt") << Script(dir / "window", "");
    std::ofstream(dir / "headless" / "play.txt") << Script(dir / "headless", "drag 270 480 500 480 0.4\n");

    // In the window: once the first card is there, press on it, move past the right marker in
    // small steps and let go, as a person would with the mouse.
    std::ofstream(dir / "drive.sh")
        << "game() { " << Game("window", "--window 540x960") << "; }\n"
        << "game & pid=$!\n"
        << "for i in $(seq 1 600); do [ -f '" << (dir / "window" / "ready.png").string()
        << "' ] && break; sleep 0.05; done\n"
        // Looked for a few times rather than with --sync, which waits for ever once the game
        // has ended (on a loaded machine it can end before the window is found).
        << "wid=''; for i in $(seq 1 100); do wid=$(xdotool search --name Quellmark 2>/dev/null | head -1); "
           "[ -n \"$wid\" ] && break; sleep 0.1; done\n"
        << "if [ -n \"$wid\" ]; then\n"
        << "  xdotool mousemove --window \"$wid\" 270 480 mousedown 1\n"
        << "  for x in 290 320 350 380 410 440 470 500; do sleep 0.05; xdotool mousemove --window \"$wid\" $x 480; "
           "done\n"
        << "  sleep 0.1; xdotool mouseup 1\n"
        << "fi\n"
        << "wait $pid\n";
    // The display's own libraries (the software OpenGL driver, D-Bus) keep memory that the leak
    // checker of a sanitizer build cannot place; the game's memory is checked by the headless runs.
    // The tests run with SDL_VIDEODRIVER=dummy (CI sets it): the windowed game must ask for X.
    std::string window = "cd '" + std::string(QM_SOURCE_DIR) +
                         "' && ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy timeout -k 5 90 "
                         "xvfb-run -a -s '-screen 0 1280x1100x24' sh '" +
                         (dir / "drive.sh").string() + "' > '" + (dir / "window.out").string() + "' 2>&1";
    int status = std::system(window.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << window;
    std::string headless = "cd '" + std::string(QM_SOURCE_DIR) + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " +
                           Game("headless", "--headless --window 540x960") + " > /dev/null 2>&1";
    status = std::system(headless.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << headless;

    std::vector<std::string> inWindow = Lines(dir / "window" / "log.txt");
    std::vector<std::string> offscreen = Lines(dir / "headless" / "log.txt");
    EXPECT_TRUE(Errors(inWindow).empty()) << Errors(inWindow);
    // The card committed: the next card was turned face up, as after the scripted drag.
    const std::string faceUp = "现在设置为正面了";
    EXPECT_GE(Count(offscreen, faceUp), 2);
    EXPECT_EQ(Count(inWindow, faceUp), Count(offscreen, faceUp));

    // The same picture, up to the window's texture filtering (linear samples at half size
    // where the offscreen path averages: thin strokes differ, about 2 % of the pixels).
    Difference d = Compare(dir / "window" / "after.png", dir / "headless" / "after.png");
    EXPECT_LT(d.mean, 6.0);
    EXPECT_LT(d.farFraction, 0.04);
    // The card before the drag against the one after it: the comparison tells states apart.
    Difference before = Compare(dir / "window" / "ready.png", dir / "headless" / "after.png");
    EXPECT_GT(before.farFraction, 0.08) << before.mean;
    std::printf("window vs offscreen: mean %.2f, far %.4f; before the drag: mean %.2f, far %.4f\n", d.mean,
                d.farFraction, before.mean, before.farFraction);
}

} // namespace
