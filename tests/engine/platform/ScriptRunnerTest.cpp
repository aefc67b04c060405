/*
 * Feeds short text scripts to ScriptRunner, steps the scene by hand and checks what came of them.
 * The fixture puts a recording lambda in the runner's static pointer hook, so each press, move and
 * release lands in one list with its frame number. Scripts normally go through RunToEnd, which
 * starts the runner and steps frames of 1/60 s until it reports its end. Failed actions are read
 * back from the Debug lines. The other static hooks are set by the tests that need them, and the
 * teardown clears them all.
 */
#include "engine/assets/TemplateReader.h"
#include "engine/platform/ScriptRunner.h"
#include "engine/scene/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"
#include "support/TestFolder.h"

#include <filesystem>
#include <string>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;
using Step = ScriptRunner::PointerStep;

namespace {

// A pointer step as the sink received it, stamped with the frame count at that moment, so that
// tests can check timing as well as order and place.
struct Event {
    Step step;
    long frame;
    Vector2 at;
};

class ScriptRunnerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The lambda holds this fixture's address inside a static hook, so it must be taken out
        // before the fixture is destroyed.
        ScriptRunner::SetPointerSink([this](Step s, int id, Vector2 at) {
            EXPECT_EQ(id, ScriptRunner::kPointerId);
            events.push_back({s, Time::frameCount(), at});
        });
    }
    void TearDown() override {
        // By now the locals of the test body are gone, and the lambdas set there capture them by
        // reference. Clearing the hooks keeps a later test's runner from calling into them.
        ScriptRunner::SetPointerSink(nullptr);
        ScriptRunner::SetSwipeProvider(nullptr);
        ScriptRunner::SetPermissionAnswerer(nullptr);
        ScriptRunner::SetScreenshotTaker(nullptr);
        EngineTest::TearDown();
    }
    // Runs frames until the script has ended (at most `limit` frames); returns the frames run.
    int RunToEnd(ScriptRunner& runner, int limit = 1000) {
        runner.Start();
        int n = 0;
        // The limit keeps a script that never ends, such as one waiting for an object that never
        // appears, from hanging the tests. Reaching it reports nothing here; the caller sees it
        // through finished() or its own checks.
        while (!runner.finished() && n < limit) {
            Scene::Get().Step(1.0 / 60.0);
            ++n;
        }
        return n;
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& l : Debug::Lines()) {
            // rfind with position 0 can match only at the start, so this is a prefix test: a line
            // with the word further in is not taken.
            if (l.rfind("ERROR ", 0) == 0) out.push_back(l);
        }
        return out;
    }

    std::vector<Event> events;
};

TEST_F(ScriptRunnerTest, WaitsCountGameTimeAndFrames) {
    ScriptRunner runner("wait 0.5\npress 1 1\nframes 10\nrelease 1 1\n", "play.txt");
    RunToEnd(runner);
    // ASSERT rather than EXPECT, because the lines below index the list and must not run when it
    // is shorter.
    ASSERT_EQ(events.size(), 2u);
    // The wait begins in frame 1 and ends 0.5 s (30 frames) later; the press follows at once.
    EXPECT_EQ(events[0].frame, 31);
    // The frames action begins in the frame after the press and lets 10 frames pass.
    EXPECT_EQ(events[1].frame, 42);
    EXPECT_EQ(runner.failures(), 0);
}

TEST_F(ScriptRunnerTest, ClickPressesAndReleasesAtTheCentreOfTheObjectsWorldRect) {
    GameObject* canvas = GameObject::Create("Canvas", GameObject::TransformKind::Rect);
    GameObject* button = GameObject::Create("Start", GameObject::TransformKind::Rect);
    button->transform()->SetParent(canvas->transform(), false);
    auto* rect = static_cast<RectTransform*>(button->transform());
    // With the pivot in the corner, the centre differs from the object's position: (100 + 40, 200
    // + 20) is (140, 220), doubled by the canvas scale to (280, 440). Clicking at the position
    // itself would give (200, 400).
    rect->SetPivot({0.0f, 0.0f});
    rect->SetAnchoredPosition({100.0f, 200.0f});
    rect->SetSizeDelta({80.0f, 40.0f});
    canvas->transform()->SetLocalScale({2.0f, 2.0f, 1.0f});

    ScriptRunner runner("click Canvas/Start\n", "play.txt");
    RunToEnd(runner);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].step, Step::Down);
    EXPECT_EQ(events[1].step, Step::Up);
    // A click takes two frames, with the release in the frame right after the press.
    EXPECT_EQ(events[1].frame, events[0].frame + 1);
    // Lower-left corner at (100, 200) * 2, size (80, 40) * 2.
    EXPECT_EQ(events[0].at, Vector2(280.0f, 440.0f));
    EXPECT_EQ(events[1].at, Vector2(280.0f, 440.0f));
}

TEST_F(ScriptRunnerTest, DragMovesOnceAFrameOverItsTimeThenReleasesAtTheEnd) {
    ScriptRunner runner("drag 100 500 400 500 0.3\n", "play.txt");
    RunToEnd(runner);
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events.front().step, Step::Down);
    EXPECT_EQ(events.front().at, Vector2(100, 500));
    EXPECT_EQ(events.back().step, Step::Up);
    EXPECT_EQ(events.back().at, Vector2(400, 500));
    // The last event is the release, so the one before it is the final move. It must already be at
    // the end point, so that the release does not jump.
    const Event& lastMove = events[events.size() - 2];
    EXPECT_EQ(lastMove.step, Step::Move);
    EXPECT_EQ(lastMove.at, Vector2(400, 500));
    // 0.3 s at 60 frames a second: 18 moves, one per frame, always further right.
    EXPECT_EQ(events.size(), 18u + 2u);
    // Starts at 1 to compare the first move with the press, and stops short of the release, which
    // is not a move.
    for (size_t i = 1; i + 1 < events.size(); ++i) {
        EXPECT_EQ(events[i].step, Step::Move);
        EXPECT_EQ(events[i].frame, events[i - 1].frame + 1);
        EXPECT_GT(events[i].at.x, events[i - 1].at.x);
    }
}

TEST_F(ScriptRunnerTest, SwipeAsksTheGameWhereTheCardIsAndFailsWithoutOne) {
    // No provider is set yet, so the swipe has nobody to ask and fails just as when a provider
    // answers false.
    ScriptRunner noCard("swipe right\npress 5 5\n", "play.txt");
    RunToEnd(noCard);
    EXPECT_EQ(Errors(), std::vector<std::string>{"ERROR play.txt:1: swipe right: there is no card to swipe"});
    EXPECT_EQ(noCard.failures(), 1);
    ASSERT_EQ(events.size(), 1u) << "the script goes on after a failed action";

    // Events and Debug lines pile up across scripts within a test; both are emptied so that the
    // checks below see the second script only.
    events.clear();
    Debug::ClearLines();
    std::vector<bool> asked;
    ScriptRunner::SetSwipeProvider([&](bool right, Vector2& from, Vector2& to) {
        asked.push_back(right);
        // The size is taken after the push, so the first call passes and the second is refused.
        if (asked.size() > 1) return false; // the run has no card left
        from = {540, 960};
        to = {right ? 1000.0f : 80.0f, 960};
        return true;
    });
    ScriptRunner runner("swipe left\nswipe right\n", "play.txt");
    RunToEnd(runner);
    EXPECT_EQ(asked, (std::vector<bool>{false, true}));
    // The refused second swipe adds no events, so the first and last entries both belong to the
    // swipe to the left.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front().at, Vector2(540, 960));
    EXPECT_EQ(events.back().at, Vector2(80, 960));
    double seconds = (events.back().frame - events.front().frame) / 60.0;
    EXPECT_NEAR(seconds, ScriptRunner::kSwipeSeconds, 2.0 / 60.0);
    EXPECT_EQ(Errors(), std::vector<std::string>{"ERROR play.txt:2: swipe right: there is no card to swipe"});
}

TEST_F(ScriptRunnerTest, PermissionGoesToTheAnswererAndFailsWithoutAQuestion) {
    ScriptRunner early("permission grant\n", "boot.txt");
    RunToEnd(early);
    EXPECT_EQ(Errors(), std::vector<std::string>{"ERROR boot.txt:1: permission grant: no permission question is open"});

    Debug::ClearLines();
    std::vector<std::string> answers;
    bool open = true;
    // Takes one answer and then closes the question. The second answer is refused before it is
    // stored, so only "deny" is kept.
    ScriptRunner::SetPermissionAnswerer([&](const std::string& answer) {
        if (!open) return false;
        answers.push_back(answer);
        open = false;
        return true;
    });
    ScriptRunner runner("permission deny\npermission never\n", "boot.txt");
    RunToEnd(runner);
    EXPECT_EQ(answers, std::vector<std::string>{"deny"});
    EXPECT_EQ(Errors(), std::vector<std::string>{"ERROR boot.txt:2: permission never: no permission question is open"});
    // The count belongs to each runner: the failure of the earlier script is not in it.
    EXPECT_EQ(runner.failures(), 1);
}

TEST_F(ScriptRunnerTest, ScreenshotIsTakenAfterTheFrameIsDrawnIntoAFolderItMakes) {
    long drawnFrame = -1;
    Scene::HookId draw = Scene::Get().AddHook(FramePhase::Draw, [&] { drawnFrame = Time::frameCount(); });
    fs::path dir = TestFolder("qm_script_shots_");
    // Leftovers of an earlier run would let the folder check in the taker pass without the runner
    // having made anything.
    fs::remove_all(dir);
    std::vector<std::string> taken;
    ScriptRunner::SetScreenshotTaker([&](const std::string& path, std::string& error) {
        EXPECT_EQ(drawnFrame, Time::frameCount()) << "the frame of the screenshot has been drawn";
        EXPECT_TRUE(fs::is_directory(fs::path(path).parent_path()));
        taken.push_back(path);
        // The second call fails on purpose; the text put in error must come out at the end of the
        // logged line.
        if (taken.size() == 2) {
            error = "disk full";
            return false;
        }
        return true;
    });
    std::string first = (dir / "a/main.png").string(), second = (dir / "b.png").string();
    ScriptRunner runner("screenshot " + first + "\nscreenshot " + second + "\n", "shots.txt");
    RunToEnd(runner);
    // The hook writes to a local by reference, so it is removed before that local goes out of
    // scope.
    Scene::Get().RemoveHook(draw);
    EXPECT_EQ(taken, (std::vector<std::string>{first, second}));
    EXPECT_EQ(Errors(), std::vector<std::string>{"ERROR shots.txt:2: screenshot " + second + ": disk full"});
    fs::remove_all(dir);
}

// "waitfor" holds the script until the object is there and active (a screen that opens after
// the boot, whenever that is), then the next action follows in the same frame.
TEST_F(ScriptRunnerTest, WaitForHoldsUntilTheObjectIsActive) {
    ScriptRunner runner("waitfor Panel/Button\npress 1 1\n", "play.txt");
    // Started and stepped by hand instead of with RunToEnd, because the panel has to change while
    // the script is waiting.
    runner.Start();
    GameObject* panel = GameObject::Create("Panel");
    GameObject* button = GameObject::Create("Button");
    button->transform()->SetParent(panel->transform(), false);
    // Only the parent is switched off. The button's own flag is untouched, so the wait must take
    // the parents into account.
    panel->SetActive(false);
    for (int i = 0; i < 5; ++i) Scene::Get().Step(1.0 / 60.0);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(runner.finished());
    panel->SetActive(true);
    // The count still holds the last frame run; the next step is one higher, and the press must
    // fall in that very frame.
    long shownIn = Time::frameCount() + 1;
    Scene::Get().Step(1.0 / 60.0);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].frame, shownIn);
    EXPECT_EQ(runner.failures(), 0);
}

// "expect" checks the screen as it stands and fails the run, naming the line, when it differs.
TEST_F(ScriptRunnerTest, ExpectChecksWhatIsShownAndWhatItReads) {
    UiComponents::Register();
    GameObject* panel = GameObject::Create("Panel");
    GameObject* label = GameObject::Create("Label", GameObject::TransformKind::Rect);
    label->transform()->SetParent(panel->transform(), false);
    label->AddComponent<Text>()->SetText("影像尚未备好");
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    // The first four lines hold and the last four fail, each in its own way. "expect no" is met
    // both by an inactive object and by one that does not exist.
    ScriptRunner runner(
        "expect Panel/Label = 影像尚未备好\n"
        "expect Panel\n"
        "expect no Hidden\n"
        "expect no Elsewhere\n"
        "expect Panel/Label = 得一良策\n"
        "expect Panel = 影像尚未备好\n"
        "expect Hidden\n"
        "expect no Panel/Label\n",
        "play.txt");
    RunToEnd(runner);
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "ERROR play.txt:5: expect: Panel/Label reads '影像尚未备好', not '得一良策'",
                            "ERROR play.txt:6: expect: Panel carries no text",
                            "ERROR play.txt:7: expect: no active object Hidden",
                            "ERROR play.txt:8: expect: Panel/Label is shown",
                        }));
    EXPECT_EQ(runner.failures(), 4);
}

TEST_F(ScriptRunnerTest, QuitEndsTheScriptAndLaterActionsDoNotRun) {
    ScriptRunner runner("press 1 1\nquit\npress 2 2\n", "play.txt");
    RunToEnd(runner);
    EXPECT_TRUE(runner.finished());
    // finished() alone does not show that the script asked to quit, so the request is checked
    // separately.
    EXPECT_TRUE(runner.quitRequested());
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(ScriptRunnerTest, ImpossibleActionsAndMalformedLinesAreErrorsAndTheScriptGoesOn) {
    ScriptRunner runner("click Canvas/Nope\nfly away\nwait 0.1\nclick Plain\npress 3 3\n", "play.txt");
    // Created without the Rect kind, so it is found and active but has no rectangle whose centre
    // could be clicked.
    GameObject::Create("Plain");
    RunToEnd(runner);
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "ERROR play.txt:2: unknown action 'fly'",
                            "ERROR play.txt:1: click: no active object Canvas/Nope",
                            "ERROR play.txt:4: click: Plain is not a user-interface object (it has no rect transform)",
                        }));
    // A malformed line counts like a failed action: one unknown word and two clicks make 3.
    EXPECT_EQ(runner.failures(), 3);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].at, Vector2(3, 3));
}

TEST_F(ScriptRunnerTest, ClickReachesTheButtonThroughTheEventSystem) {
    // This also removes the recording sink, so events stays empty and the button callbacks are the
    // evidence.
    ScriptRunner::SetPointerSink(nullptr); // the real event system
    UiComponents::Register();
    Screen::SetSize(540, 960);
    // The buttons are 600 units apart and 400 wide, so they do not overlap and a misplaced click
    // cannot count for both.
    TemplateReader::ReadScene(R"({"objects": [{"name": "GameRoot", "children": [
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Yes", "pos": [-300, 0], "size": [400, 200], "components": [{"type": "Image"}, {"type": "Button"}]},
            {"name": "No", "pos": [300, 0], "size": [400, 200], "components": [{"type": "Image"}, {"type": "Button"}]}
        ]}]}]})",
                              "Assets/Scenes/Test.scene");
    int yes = 0, no = 0;
    GameObject::Find("GameRoot/Canvas/Yes")->GetComponent<Button>()->onClick.AddListener([&] { ++yes; });
    GameObject::Find("GameRoot/Canvas/No")->GetComponent<Button>()->onClick.AddListener([&] { ++no; });

    // Pressing No twice shows that a button can be clicked again. The closing "frames 1" runs one
    // more frame after the last release before the script ends.
    ScriptRunner runner("click GameRoot/Canvas/No\nclick GameRoot/Canvas/No\nclick GameRoot/Canvas/Yes\nframes 1\n",
                        "play.txt");
    RunToEnd(runner);
    EXPECT_EQ(runner.failures(), 0);
    EXPECT_EQ(no, 2);
    EXPECT_EQ(yes, 1);
    // The screen size is static and outlives the test, so it is set back for those that follow.
    Screen::SetSize(1080, 1920);
}

} // namespace
