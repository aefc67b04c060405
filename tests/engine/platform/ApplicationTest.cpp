/*
 * Runs the whole Application inside the test process against a scene written to a temporary
 * folder, and judges it by exit code, log lines and the static counters of small components placed
 * in that scene. Run builds one Application per call, but the scene, the log, the component
 * registry and the asset root are reached through statics and outlive it. The fixture therefore
 * sets up the shared state before each test, and tests that play several runs to their end reset
 * the scene and counters in between. Asset root lookup and pictures decoded ahead are tested by
 * direct calls, without a run.
 */
#include "engine/assets/AssetAddress.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/PersistentData.h"
#include "engine/scene/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiComponents.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"
#include "support/TestFolder.h"
#include "support/TinyPictures.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <fstream>
#include <string>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Counts the frames it sees.
class FrameCounter : public Component {
public:
    // Static because the scene creates the component and the test holds no pointer to it. It
    // outlives a test, so SetUp puts it back to 0.
    static inline int updates = 0;
    void Update() override { ++updates; }
};

// Logs "clicked NAME" whenever the button on its object is clicked.
class ClickLogger : public Component {
public:
    void Awake() override {
        if (auto* button = GetComponent<Button>()) {
            // The name is copied into the listener, which then needs neither this component nor
            // its object. An object without a Button gets no listener and logs nothing.
            std::string name = gameObject()->name();
            button->onClick.AddListener([name] { Debug::Log("clicked " + name); });
        }
    }
};

// Plays a player at the window: pushes SDL input events at given frames.
class InputPusher : public Component {
public:
    // Pairs of frame number and event, filled in by a test before its run. An entry whose frame
    // never comes is never sent.
    static inline std::vector<std::pair<long, SDL_Event>> plan;
    void Update() override {
        for (auto& [frame, event] : plan) {
            // SDL_PushEvent copies the event into SDL's queue, so the plan keeps its entries.
            // Several events of one frame go out in plan order.
            if (frame == Time::frameCount()) SDL_PushEvent(&event);
        }
    }
};

// A game that starts up: begins its start-up when made and completes it at frame `readyAt`
// (never when 0); its routine waits for ever, holding a guard that counts its own end.
class Starter : public Component {
public:
    static inline long readyAt = 0;
    static inline int guardsEnded = 0;
    struct Guard {
        // Runs when the coroutine's frame is destroyed, which is the one way this guard can end,
        // since the routine never gets past its wait.
        ~Guard() { ++guardsEnded; }
    };
    // The name declared here is the one Start hands to StartCoroutine, so the two strings have to
    // agree.
    Starter() { DeclareRoutine("WaitForEver", &Starter::WaitForEver); }
    void Awake() override { Application::BeginStartup(); }
    void Start() override { StartCoroutine("WaitForEver"); }
    void Update() override {
        // The test is >=, so once readyAt is reached the call is repeated on later updates too;
        // the case with readyAt 5 still expects exit code 0.
        if (readyAt != 0 && Time::frameCount() >= readyAt) Application::CompleteStartup();
    }
    Routine WaitForEver() {
        Guard guard;
        co_await WaitUntil{[] { return false; }};
    }
};

// Scripts address the buttons by the path of these names, as in GameRoot/Canvas/Top, and the pixel
// positions in the window test are worked out from the two pos values. Renaming or moving an
// object here means changing those tests as well.
const char* kScene = R"({"objects": [
  {"name": "GameRoot", "plain": true, "components": [{"type": "FrameCounter"}, {"type": "InputPusher"}], "children": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Top", "pos": [0, 600], "size": [600, 200],
       "components": [{"type": "Image"}, {"type": "Button"}, {"type": "ClickLogger"}]},
      {"name": "Bottom", "pos": [0, -600], "size": [600, 200],
       "components": [{"type": "Image"}, {"type": "Button"}, {"type": "ClickLogger"}]}
    ]}]}]})";

// Gives each test an emptied folder with kScene as its main scene. A test that needs another scene
// overwrites that file with Write before it calls Run.
class ApplicationTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FrameCounter::updates = 0;
        InputPusher::plan.clear();
        UiComponents::Register();
        // Scene text names its components by these strings, so each type has to be registered
        // before a run loads the scene.
        ComponentRegistry::Register<FrameCounter>("FrameCounter");
        ComponentRegistry::Register<ClickLogger>("ClickLogger");
        ComponentRegistry::Register<InputPusher>("InputPusher");
        ComponentRegistry::Register<Starter>("Starter");
        root = TestFolder("qm_app_");
        fs::remove_all(root);
        Write("Assets/Scenes/Main.scene", kScene);
        // SDL reads its driver choice from the environment when it initialises, so both variables
        // are set before any Application is made. The dummy drivers let the window test run
        // without a display or a sound device.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override {
        EngineTest::TearDown();
        // The root is static and may still point into the test folder, which is deleted next, so
        // it goes back to the source tree first.
        AssetAddress::SetRoot(QM_SOURCE_DIR);
        fs::remove_all(root);
    }
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        // The stream is a temporary: it is closed at the end of the statement, so the file is
        // complete when Write returns.
        std::ofstream(root / rel, std::ios::binary) << text;
    }
    // Leaves the stop condition open, so each caller adds frames, seconds or a script. The data
    // folder lies inside root and is deleted with it.
    AppOptions Headless() {
        AppOptions o;
        o.headless = true;
        o.assetsDir = root.string();
        o.dataDir = (root / "data").string();
        return o;
    }
    int Run(const AppOptions& o) {
        // The Application is destroyed on return, so whatever a test checks afterwards is state
        // that outlives it, such as the log and the scene.
        Application app(o);
        return app.Run("Assets/Scenes/Main.scene");
    }
    // Compares whole lines, as Count does, so an error is found only with its ERROR prefix and
    // full text.
    bool Logged(const std::string& line) const {
        const auto& lines = Debug::Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    long Count(const std::string& line) const {
        const auto& lines = Debug::Lines();
        return std::count(lines.begin(), lines.end(), line);
    }
    fs::path root;
};

TEST_F(ApplicationTest, HeadlessRunStopsAfterItsFramesOrSecondsOfGameTime) {
    AppOptions o = Headless();
    o.frames = 5;
    EXPECT_EQ(Run(o), 0);
    EXPECT_EQ(FrameCounter::updates, 5);
    EXPECT_TRUE(AudioSystem::IsSilent());
    EXPECT_EQ(Application::options().dataDir, o.dataDir) << "the running options can be read by the game";

    Scene::Get().Reset();
    FrameCounter::updates = 0;
    // Clears the limit of 5 frames, which would otherwise come before the time limit: 0.5 s at
    // 1/60 s a frame makes 30 updates.
    o.frames.reset();
    o.seconds = 0.5;
    EXPECT_EQ(Run(o), 0);
    EXPECT_EQ(FrameCounter::updates, 30) << "0.5 s at 1/60 s a frame";
}

TEST_F(ApplicationTest, ARunThatEndsBeforeTheGameFinishedStartingFailsAndItsRoutinesEnd) {
    Write("Assets/Scenes/Main.scene",
          R"({"objects": [{"name": "Game", "plain": true, "components": [{"type": "Starter"}]}]})");
    // Each run lasts 10 frames: readyAt 0 never completes the start-up, 20 lies past the last
    // frame, and 5 is reached in time, so only the third run exits with 0.
    struct Case {
        long readyAt;
        int exitCode;
    } cases[] = {{0, Application::kStartupIncomplete}, {20, Application::kStartupIncomplete}, {5, 0}};
    for (const Case& c : cases) {
        Scene::Get().Reset();
        Starter::readyAt = c.readyAt;
        // Set to 0 after the scene's reset, so that a guard ended by that reset is not counted for
        // this case.
        Starter::guardsEnded = 0;
        AppOptions o = Headless();
        o.frames = 10;
        EXPECT_EQ(Run(o), c.exitCode) << "ready at frame " << c.readyAt;
        // The routine was still waiting at the end of the run: it ends with it, not at exit.
        EXPECT_EQ(Starter::guardsEnded, 1) << "ready at frame " << c.readyAt;
        EXPECT_EQ(Scene::Get().routineCount(), 0u);
    }
}

TEST_F(ApplicationTest, MalformedSceneIsAnErrorNamingTheFileAndTheRunFails) {
    // The doubled comma stands on the second line of the text, which is why the error must contain
    // :2: after the path.
    Write("Assets/Scenes/Main.scene", "{\"objects\": [\n  {\"name\": \"GameRoot\",, }\n]}");
    AppOptions o = Headless();
    o.frames = 5;
    EXPECT_EQ(Run(o), 1);
    EXPECT_EQ(FrameCounter::updates, 0) << "no frame runs without a scene";
    ASSERT_EQ(Debug::ErrorCount(), 1);
    std::string error;
    for (const auto& l : Debug::Lines()) {
        // rfind with position 0 can match only at the start, so this is a prefix test. Exactly one
        // error was asserted above, so it does not matter that the last match wins.
        if (l.rfind("ERROR ", 0) == 0) error = l;
    }
    EXPECT_NE(error.find("Assets/Scenes/Main.scene:2:"), std::string::npos) << error;
}

TEST_F(ApplicationTest, HeadlessScriptClicksButtonsAndTheRunEndsWithTheScript) {
    Write("play.txt", "frames 2\nclick GameRoot/Canvas/Bottom\nclick GameRoot/Canvas/Top\n");
    AppOptions o = Headless();
    // Neither frames nor seconds is set, so only the script can end this run.
    o.scriptFile = (root / "play.txt").string();
    EXPECT_EQ(Run(o), 0);
    EXPECT_EQ(Count("clicked Bottom"), 1);
    EXPECT_EQ(Count("clicked Top"), 1);
    EXPECT_LT(FrameCounter::updates, 10) << "the run ended with its script";
}

TEST_F(ApplicationTest, AFailedScriptActionMakesTheRunFailAtItsEnd) {
    Write("play.txt", "click GameRoot/Canvas/Missing\nclick GameRoot/Canvas/Top\n");
    AppOptions o = Headless();
    o.scriptFile = (root / "play.txt").string();
    EXPECT_EQ(Run(o), 1);
    // The message starts with the script path as given in the options and the line of the failed
    // action, counted from 1.
    EXPECT_TRUE(Logged("ERROR " + o.scriptFile + ":1: click: no active object GameRoot/Canvas/Missing"));
    EXPECT_TRUE(Logged("clicked Top")) << "the actions after the failed one still ran";
}

TEST_F(ApplicationTest, ScriptQuitEndsARunThatWouldGoOn) {
    Write("play.txt", "frames 3\nquit\n");
    AppOptions o = Headless();
    o.scriptFile = (root / "play.txt").string();
    // Far more than the script's 3 frames, so fewer than 10 updates cannot come from this limit.
    // It still bounds the run if quit has no effect.
    o.frames = 1000;
    EXPECT_EQ(Run(o), 0);
    EXPECT_LT(FrameCounter::updates, 10);
}

TEST_F(ApplicationTest, UnusableFilesOfTheOptionsExitWithStatusTwo) {
    AppOptions o = Headless();
    o.frames = 1;
    o.scriptFile = (root / "missing.txt").string();
    EXPECT_EQ(Run(o), 2);
    // A folder reads as nothing; it is no script.
    fs::create_directories(root / "scripts");
    o.scriptFile = (root / "scripts").string();
    EXPECT_EQ(Run(o), 2);

    // Starts again from fresh options, so the unusable script path of the earlier runs cannot be
    // the cause of this status 2.
    o = Headless();
    o.frames = 1;
    o.assetsDir = (root / "nowhere").string();
    EXPECT_EQ(Run(o), 2);
    // The counter was not reset between the three runs, so 0 covers all of them.
    EXPECT_EQ(FrameCounter::updates, 0);
}

TEST_F(ApplicationTest, WindowTurnsMouseAndTouchIntoPointerEventsAndClosesOnQuit) {
    // A 540 x 960 window shows the 1080 x 1920 canvas at half size: "Top" is centred 300 pixels
    // above the middle, at y 180 from the window's top edge; "Bottom" 300 below, at y 780.
    auto mouse = [](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    };
    auto finger = [](Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        // Down and up carry the same finger id, as the two ends of one touch do.
        e.tfinger.fingerId = 77;
        // SDL gives touch positions as fractions of the window: 0.5 is the middle across, and 780
        // / 960 = 0.8125 is the height of the centre of "Bottom".
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    };
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Turned back into canvas units, the mouse at (270, 180) is (2 * 270 - 540, 960 - 2 * 180) =
    // (0, 600), the pos of "Top". Press and release fall on different frames, and frames 4 and 7
    // stay without input to keep the clicks and the quit apart.
    InputPusher::plan = {
        {2, mouse(SDL_MOUSEBUTTONDOWN, 270, 180)},
        {3, mouse(SDL_MOUSEBUTTONUP, 270, 180)},
        {5, finger(SDL_FINGERDOWN, 0.5f, 780.0f / 960.0f)},
        {6, finger(SDL_FINGERUP, 0.5f, 780.0f / 960.0f)},
        {8, quit},
    };
    AppOptions o = Headless();
    // Takes the path with a window, which the dummy video driver keeps off the screen.
    o.headless = false;
    o.windowWidth = 540;
    o.windowHeight = 960;
    // Ends the test even if the quit event is missed; the 8 updates expected below show that this
    // limit was not what stopped the run.
    o.frames = 600;
    int code = Run(o);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Count("clicked Top"), 1) << "the mouse, y turned upward";
    EXPECT_EQ(Count("clicked Bottom"), 1) << "the finger, from window fractions";
    EXPECT_EQ(FrameCounter::updates, 8) << "the quit event ended the run";
}

TEST(ApplicationAssetsRootTest, AssetsAreFoundInTheWorkingFolderElseBesideTheProgram) {
    fs::path base = TestFolder("qm_app_roots_");
    fs::remove_all(base);
    fs::create_directories(base / "repo/Assets");
    fs::create_directories(base / "repo/build");
    fs::create_directories(base / "install/Assets");
    fs::create_directories(base / "elsewhere");
    struct Case {
        fs::path working, exe, expected;
    };
    // A working folder with Assets wins, even when the program has its own, as the "install"
    // working folder shows. Otherwise the program's folder and then the one above it are tried, so
    // repo/build leads to repo. If neither has Assets, or the program path is empty, the working
    // folder comes back. The program files are never created, as only their paths count.
    const Case cases[] = {
        {base / "repo", base / "repo/build/quellmark", base / "repo"},
        {base / "elsewhere", base / "repo/build/quellmark", base / "repo"},
        {base / "elsewhere", base / "install/quellmark", base / "install"},
        {base / "install", base / "repo/build/quellmark", base / "install"},
        {base / "elsewhere", base / "elsewhere/quellmark", base / "elsewhere"},
        {base / "elsewhere", fs::path(), base / "elsewhere"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Application::FindAssetsRoot(c.working, c.exe), c.expected) << c.working << " " << c.exe;
    }
    fs::remove_all(base);
}

// The game starts its own work while the window is made: the data folder is set by then, and
// no frame has run.
TEST_F(ApplicationTest, TheGamesWorkWhileTheWindowOpensRunsOnceWithTheDataFolderSetBeforeAnyFrame) {
    AppOptions o = Headless();
    o.frames = 3;
    int calls = 0;
    // No real count is negative, so -1 left in place would show that the callback never ran.
    long framesBefore = -1;
    fs::path folder;
    o.whileWindowOpens = [&] {
        ++calls;
        framesBefore = FrameCounter::updates;
        folder = PersistentData::Folder();
    };
    EXPECT_EQ(Run(o), 0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(framesBefore, 0);
    EXPECT_EQ(folder, fs::path(o.dataDir));
    EXPECT_EQ(FrameCounter::updates, 3);
}

// Pictures decoded ahead for two screens are held per screen: one screen made lets go of its
// own, the other's stay loaded until that screen is made too or the run ends.
TEST_F(ApplicationTest, PicturesDecodedAheadAreHeldForTheirScreenUntilItLetsThemGo) {
    const std::vector<uint8_t> webp = TinyPictures::WebP();
    // All three files hold the same bytes, so the counts below tell pictures apart by their
    // address and not by their content.
    for (const char* name : {"Assets/a.png", "Assets/b.png", "Assets/shared.png"})
        Write(name, std::string(webp.begin(), webp.end()));
    Write("Assets/UI/A.prefab", R"({"name": "A", "components": [{"type": "Image", "sprite": "Assets/a.png"}],
        "children": [{"name": "S", "components": [{"type": "Image", "sprite": "Assets/shared.png"}]}]})");
    Write("Assets/UI/B.prefab", R"({"name": "B", "components": [{"type": "Image", "sprite": "Assets/b.png"}],
        "children": [{"name": "S", "components": [{"type": "Image", "sprite": "Assets/shared.png"}]}]})");
    // No run takes place here, so the test sets the asset root itself before anything is loaded.
    AssetAddress::SetRoot(root);
    const size_t before = AssetLoader::LoadedCount();
    Application::DecodeTemplatePicturesAhead("Assets/UI/A.prefab");
    Application::DecodeTemplatePicturesAhead("Assets/UI/B.prefab");
    // The two templates name four sprites but only three different files, and the shared one is
    // loaded once.
    EXPECT_EQ(AssetLoader::LoadedCount(), before + 3);
    Application::ReleaseTemplatePicturesAhead("Assets/UI/A.prefab");
    EXPECT_EQ(AssetLoader::LoadedCount(), before + 2) << "b.png and the shared picture stay for B";
    Application::ReleaseTemplatePicturesAhead("Assets/UI/A.prefab");
    EXPECT_EQ(AssetLoader::LoadedCount(), before + 2) << "A's were let go once";
    // Without an argument the call lets go of every screen's pictures, here those of B, and the
    // count is back where it began.
    Application::ReleaseTemplatePicturesAhead();
    EXPECT_EQ(AssetLoader::LoadedCount(), before);
}

} // namespace
