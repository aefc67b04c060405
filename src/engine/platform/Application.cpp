#include "engine/platform/Application.h"

#include "engine/assets/AssetAddress.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TemplateReader.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/ScriptRunner.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Clock.h"
#include "engine/scene/Debug.h"
#include "engine/scene/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"

#include <SDL.h>

#include <malloc.h>

#include <chrono>
#include <iostream>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace engine {

namespace fs = std::filesystem;

namespace {

AppOptions& Running() {
    static AppOptions options;
    return options;
}
bool g_quit = false;
enum class Startup { None, Begun, Complete };
Startup g_startup = Startup::None;
// The loads that keep pictures decoding ahead of their template (DecodeTemplatePicturesAhead),
// with the template's address.
std::vector<std::pair<std::string, Sprite*>> g_picturesAhead;
// Whether the window is made (and Screen holds its size).
bool g_windowMade = false;

constexpr int kMousePointer = 0;

// Reports a problem with the command line's files to the person who started the game.
int UsageFailure(const std::string& message) {
    std::cerr << Running().programName << ": " << message << '\n';
    return 2;
}

} // namespace

Application::Application(AppOptions options) : options_(std::move(options)) {}

Application::~Application() { Shutdown(); }

const AppOptions& Application::options() { return Running(); }

void Application::RequestQuit() { g_quit = true; }

void Application::BeginStartup() {
    if (g_startup == Startup::None) g_startup = Startup::Begun;
}

void Application::CompleteStartup() { g_startup = Startup::Complete; }

fs::path Application::ExecutablePath() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe;
}

fs::path Application::FindAssetsRoot(const fs::path& workingFolder, const fs::path& executable) {
    std::error_code ec;
    if (fs::is_directory(workingFolder / "Assets", ec)) return workingFolder;
    if (!executable.empty()) {
        fs::path dir = executable.parent_path();
        if (fs::is_directory(dir / "Assets", ec)) return dir;
        if (fs::is_directory(dir.parent_path() / "Assets", ec)) return dir.parent_path();
    }
    return workingFolder;
}

int Application::Setup(const std::string& sceneAddress) {
    // Decoded pictures are large and short-lived (they go once uploaded): keep every large
    // block in its own mapping, returned to the system when freed, rather than let the heap
    // hold on to them (the allocator would otherwise raise this threshold after the first).
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    Running() = options_;
    g_quit = false;
    g_startup = Startup::None;
    std::error_code ec;

    fs::path root;
    if (options_.assetsDir.empty()) {
        root = FindAssetsRoot(fs::current_path(), ExecutablePath());
        if (!fs::is_directory(root / "Assets", ec)) {
            return UsageFailure("no Assets folder in " + root.string() +
                                " nor beside the program; name the folder that holds it with --assets DIR");
        }
    } else {
        root = options_.assetsDir;
        if (!fs::is_directory(root / "Assets", ec)) {
            return UsageFailure("--assets: " + root.string() + " holds no Assets folder");
        }
    }
    AssetAddress::SetRoot(root);

    if (!options_.logFile.empty() && !Debug::SetLogFile(options_.logFile)) {
        return UsageFailure("--log: cannot write the log file " + options_.logFile);
    }
    if (options_.seed) Random::Seed(*options_.seed);
    PersistentData::SetAppName(options_.appName);
    if (!options_.dataDir.empty()) PersistentData::SetFolder(options_.dataDir);
    try {
        // What writes of earlier processes left behind when they were killed in the middle.
        PersistentData::RemoveStaleTemporaries();
    } catch (const std::exception& e) {
        Debug::LogError(e.what());
    }
    if (!options_.fontFile.empty()) {
        if (!fs::is_regular_file(options_.fontFile, ec)) {
            return UsageFailure("--font: no font file " + options_.fontFile);
        }
        FontLibrary::SetFontFile(options_.fontFile);
    }
    if (!options_.scriptFile.empty()) {
        std::string error;
        script_ = ScriptRunner::FromFile(options_.scriptFile, error);
        if (!script_) return UsageFailure("--script: " + error);
    }

    // The first frame's pictures decode, and the fonts are found and opened, on other threads
    // while the window and its renderer are made.
    DecodeTemplatePicturesAhead(sceneAddress);
    FontLibrary::OpenAhead();
    if (options_.whileWindowOpens) options_.whileWindowOpens();
    RendererOptions ro;
    ro.headless = options_.headless;
    ro.title = options_.appName;
    ro.drawEveryFrame = !options_.headless;
    if (options_.windowWidth > 0) {
        ro.width = options_.windowWidth;
        ro.height = options_.windowHeight;
    }
    try {
        renderer_ = std::make_unique<Renderer>(ro);
    } catch (const std::exception& e) {
        return UsageFailure(
            std::string(options_.headless ? "cannot make the offscreen surface: " : "cannot open a window: ") +
            e.what() + (options_.headless ? "" : " (without a display, run with --headless)"));
    }
    if (!options_.headless) {
        g_windowMade = true;
        sdlEvents_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    }
    // A headless run is silent unless it asks for its sound (a test that records the sound
    // through SDL's disk driver, for one).
    AudioSystem::Open(options_.headless && !options_.sound);

    Renderer* renderer = renderer_.get();
    ScriptRunner::SetScreenshotTaker(
        [renderer](const std::string& path, std::string& error) { return renderer->SaveScreenshot(path, &error); });
    return 0;
}

void Application::DecodeTemplatePicturesAhead(const std::string& templateAddress) {
    // A window draws a picture shown at the canvas's scale from a texture of that scale: the
    // workers make it too. Before the window is made, its size is the one asked for.
    const AppOptions& running = Running();
    float scale = 1.0f;
    if (!running.headless) {
        RendererOptions defaults;
        int width = g_windowMade ? Screen::width() : running.windowWidth > 0 ? running.windowWidth : defaults.width;
        int height = g_windowMade               ? Screen::height()
                     : running.windowHeight > 0 ? running.windowHeight
                                                : defaults.height;
        scale = Renderer::PictureScale(width, height);
    }
    size_t first = g_picturesAhead.size();
    for (const std::string& address : TemplateReader::SpritesShownBy(templateAddress)) {
        try {
            if (Sprite* sprite = AssetLoader::LoadNow<Sprite>(address))
                g_picturesAhead.emplace_back(templateAddress, sprite);
        } catch (const std::exception&) {
            // Reading the template says what is wrong with the picture.
        }
    }
    // Every picture is loaded (its file read, its size taken from its header) before the
    // decodes start on their workers; the main thread then goes on.
    for (size_t i = first; i < g_picturesAhead.size(); ++i) g_picturesAhead[i].second->DecodeAhead(scale);
}

void Application::ReleaseTemplatePicturesAhead(const std::string& templateAddress) {
    std::vector<Sprite*> going;
    std::erase_if(g_picturesAhead, [&](const std::pair<std::string, Sprite*>& held) {
        if (!templateAddress.empty() && held.first != templateAddress) return false;
        going.push_back(held.second);
        return true;
    });
    for (Sprite* sprite : going) AssetLoader::Release(sprite);
}

int Application::Run(const std::string& sceneAddress) {
    if (int failure = Setup(sceneAddress)) {
        ReleaseTemplatePicturesAhead();
        Shutdown();
        return failure;
    }
    try {
        TemplateReader::LoadScene(sceneAddress);
    } catch (const std::exception& e) {
        ReleaseTemplatePicturesAhead();
        Debug::LogError(e.what());
        if (!options_.logFile.empty()) std::cerr << options_.programName << ": " << e.what() << '\n';
        Shutdown();
        return 1;
    }
    // The scene holds its own pictures now; the start screen's (decoding while the window
    // opened) stay held until that screen is made.
    ReleaseTemplatePicturesAhead(sceneAddress);
    if (script_) script_->Start();
    RunLoop();
    int failures = script_ ? script_->failures() : 0;
    Shutdown();
    if (g_startup == Startup::Begun) {
        Debug::LogError("the game did not finish starting");
        return kStartupIncomplete;
    }
    return failures > 0 ? 1 : 0;
}

void Application::RunLoop() {
    FixedClock fixed(1.0 / 60.0);
    SystemClock system;
    Clock& clock = options_.headless ? static_cast<Clock&>(fixed) : static_cast<Clock&>(system);
    const double start = Time::time();
    long frames = 0;
    const bool stopsWithScript = options_.headless && !options_.frames && !options_.seconds;
    // A headless run with sound keeps pace with the sound device, or the game would run far
    // ahead of what is heard: a frame waits until the device has taken the sound up to its time
    // (a device that writes to a file can fall behind the clock on a busy machine).
    const std::optional<double> soundAtStart = AudioSystem::Backend().OutputSeconds();
    const bool keepPaceWithSound = options_.headless && options_.sound && soundAtStart;
    const bool window = !options_.headless;
    using Steady = std::chrono::steady_clock;
    Steady::time_point lastChange = Steady::now();
    Steady::time_point lastPresent{};
    // While loads are in flight each frame lets one more finish, so frames come at once (the
    // boot's chain of table loads takes a frame each); they are drawn at most at the usual rate.
    // Whether a frame is drawn is settled just before its drawing, once its loads have come in:
    // the frame that brings the last of them (a screen just made) is drawn at once.
    bool drawAllowed = true;
    Scene::HookId drawGate = 0;
    if (window) {
        drawGate = Scene::Get().AddHook(FramePhase::Animations, [&] {
            drawAllowed =
                AssetLoader::PendingCount() == 0 || Steady::now() - lastPresent >= std::chrono::microseconds(16000);
            renderer_->SetDrawAllowed(drawAllowed);
        });
    }

    while (!g_quit) {
        if (window) WaitWhileIdle(system, std::chrono::duration<double>(Steady::now() - lastChange).count());
        if (g_quit) break;
        auto frameStart = Steady::now();
        PumpEvents();
        if (g_quit) break;
        const bool loading = window && AssetLoader::PendingCount() > 0;
        try {
            Scene::Get().Step(clock.NextFrameSeconds());
        } catch (...) {
            // A handler that throws (a click, a drawing fault) costs the rest of that frame,
            // not the game.
            Debug::LogException(std::current_exception());
        }
        if (window && renderer_->lastFrameChanged()) {
            lastChange = Steady::now();
            if (drawAllowed) lastPresent = lastChange;
        }
        ++frames;
        if (options_.frames && frames >= *options_.frames) break;
        // A little slack: 60 frames of 1/60 s add up to a hair under 1 s.
        if (options_.seconds && Time::time() - start >= *options_.seconds - 1e-9) break;
        if (script_ && script_->quitRequested()) break;
        if (script_ && stopsWithScript && script_->finished()) break;
        if (keepPaceWithSound) {
            WaitForSound(*soundAtStart + Time::time() - start);
        } else if (window && !loading) {
            // Vsync usually paces the window; without it, frames are kept near 60 a second.
            auto spent = std::chrono::steady_clock::now() - frameStart;
            auto budget = std::chrono::microseconds(16000);
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
    }
    if (drawGate) Scene::Get().RemoveHook(drawGate);
}

void Application::WaitWhileIdle(SystemClock& clock, double quietSeconds) {
    // How long the screen stays the same before the loop waits, and the longest wait: a
    // component's own per-frame hook may still change something now and then.
    constexpr double kQuietBeforeWaiting = 1.0;
    constexpr double kLongestWait = 0.25;
    if (!sdlEvents_ || quietSeconds < kQuietBeforeWaiting) return;
    if (script_ && !script_->finished()) return;
    double wait = std::min(Scene::Get().SecondsUntilNeeded(kLongestWait), kLongestWait);
    if (wait < 0.002) return;
    auto start = std::chrono::steady_clock::now();
    SDL_Event e;
    int got = SDL_WaitEventTimeout(&e, static_cast<int>(wait * 1000.0));
    // Game time follows the wall clock through the wait; the frame after it is a normal frame.
    Time::Skip(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    clock.Restart();
    if (got) HandleEvent(e);
}

void Application::WaitForSound(double deviceSeconds) {
    // A device that stops taking sound must not hold the game for ever: after a second of no
    // progress the frame goes on.
    double last = -1.0;
    auto stalledSince = std::chrono::steady_clock::now();
    while (true) {
        std::optional<double> out = AudioSystem::Backend().OutputSeconds();
        if (!out || *out >= deviceSeconds) return;
        auto now = std::chrono::steady_clock::now();
        if (*out != last) {
            last = *out;
            stalledSince = now;
        } else if (now - stalledSince > std::chrono::seconds(1)) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void Application::Shutdown() {
    // Routines still waiting (a stage title waiting for a tip to close) end with the run.
    Scene::Get().EndRoutines();
    // Loads still in flight (a picture asked for in the last frame) are dropped with the run.
    AssetLoader::CancelPending();
    ReleaseTemplatePicturesAhead();
    script_.reset();
    ScriptRunner::SetScreenshotTaker(nullptr);
    // The window goes first: closing the sound device waits for its last buffers to play out.
    renderer_.reset();
    g_windowMade = false;
    AudioSystem::Close();
    if (sdlEvents_) {
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        sdlEvents_ = false;
    }
    fingers_.clear();
}

void Application::PumpEvents() {
    if (!sdlEvents_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
}

bool Application::ToWindowPixels(unsigned windowId, float x, float y, float& outX, float& outY) const {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (!window && renderer_) window = SDL_GetWindowFromID(renderer_->windowId());
    if (!window) return false;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w <= 0 || h <= 0) return false;
    // Window coordinates may be points rather than pixels (high-density screens).
    float sx = float(Screen::width()) / float(w), sy = float(Screen::height()) / float(h);
    outX = x * sx;
    outY = float(Screen::height()) - y * sy;
    return true;
}

int Application::FingerPointer(long long fingerId, bool create) {
    if (auto it = fingers_.find(fingerId); it != fingers_.end()) return it->second;
    if (!create) return -1;
    // The lowest id that no finger on the screen holds.
    auto taken = [this](int candidate) {
        for (const auto& [finger, pointer] : fingers_) {
            if (pointer == candidate) return true;
        }
        return false;
    };
    int id = 1;
    while (taken(id)) ++id;
    fingers_[fingerId] = id;
    return id;
}

void Application::HandleEvent(const SDL_Event& e) {
    float x = 0.0f, y = 0.0f;
    switch (e.type) {
    case SDL_QUIT: g_quit = true; break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && renderer_) {
            Screen::SetSize(renderer_->outputWidth(), renderer_->outputHeight());
        }
        // What the window showed may be gone: the next frame is drawn in full.
        if (renderer_ && (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                          e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED)) {
            renderer_->Invalidate();
        }
        break;
    // Mouse events that SDL makes up from touches are left out: the touches come as themselves.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        if (!ToWindowPixels(e.button.windowID, float(e.button.x), float(e.button.y), x, y)) break;
        if (e.type == SDL_MOUSEBUTTONDOWN) {
            EventSystem::PointerDown(kMousePointer, {x, y});
        } else {
            EventSystem::PointerUp(kMousePointer, {x, y});
        }
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        if (ToWindowPixels(e.motion.windowID, float(e.motion.x), float(e.motion.y), x, y)) {
            EventSystem::PointerMove(kMousePointer, {x, y});
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions are fractions of the window, y down.
        x = e.tfinger.x * float(Screen::width());
        y = (1.0f - e.tfinger.y) * float(Screen::height());
        int id = FingerPointer(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (id < 0) break;
        if (e.type == SDL_FINGERDOWN) {
            EventSystem::PointerDown(id, {x, y});
        } else if (e.type == SDL_FINGERMOTION) {
            EventSystem::PointerMove(id, {x, y});
        } else {
            EventSystem::PointerUp(id, {x, y});
            fingers_.erase(e.tfinger.fingerId);
        }
        break;
    }
    default: break;
    }
}

} // namespace engine
