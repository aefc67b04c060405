#pragma once

#include "engine/platform/ScriptAction.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Vector2.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Plays a script of a player's actions (the format is ScriptParser's) while the frame loop runs.
// Each action runs to its end in game time before the next begins: pointer actions deliver one
// event per frame (a click is a press in one frame and a release in the next; a drag presses,
// moves once a frame over its time, then releases), waits count game time or frames.
//
// An action that cannot be done (no such object, no card to swipe, no permission question, a
// screenshot that cannot be written) and every malformed line is an error line in the log,
// "ERROR FILE:LINE: what"; the script goes on with the next action and failures() counts them.
//
// The engine knows nothing of cards or permissions: the game registers providers for them.
class ScriptRunner {
public:
    // Fills the drag of a swipe (window pixels, y up); false when there is no card to swipe.
    using SwipeProvider = std::function<bool(bool right, Vector2& from, Vector2& to)>;
    // Answers the open permission question with "grant", "deny" or "never"; false when no
    // question is open.
    using PermissionAnswerer = std::function<bool(const std::string& answer)>;
    // Writes the frame just drawn to a PNG file; false, with the reason, when it cannot.
    using ScreenshotTaker = std::function<bool(const std::string& path, std::string& error)>;
    enum class PointerStep { Down, Move, Up };
    // Where pointer events go (the UI's event system by default; tests may listen instead).
    using PointerSink = std::function<void(PointerStep step, int pointerId, Vector2 windowPosition)>;

    static void SetSwipeProvider(SwipeProvider provider);
    static void SetPermissionAnswerer(PermissionAnswerer answerer);
    static void SetScreenshotTaker(ScreenshotTaker taker);
    // nullptr goes back to the event system.
    static void SetPointerSink(PointerSink sink);

    // The pointer the script moves; a finger of its own, apart from the mouse.
    static constexpr int kPointerId = 100;
    static constexpr double kSwipeSeconds = 0.3;

    // `fileName` names the script in error lines.
    ScriptRunner(std::string_view text, std::string fileName);
    // nullptr, with the reason in `error`, when the file cannot be read.
    static std::unique_ptr<ScriptRunner> FromFile(const std::string& path, std::string& error);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Logs the malformed lines and starts playing from the next frame on (the actions run in the
    // frame's input phase; a screenshot is taken after the frame is drawn). Call after the
    // renderer has hooked its drawing into the frame.
    void Start();

    bool finished() const { return index_ >= actions_.size(); }
    bool quitRequested() const { return quit_; }
    int failures() const { return failures_; }
    const std::vector<ScriptAction>& actions() const { return actions_; }

private:
    enum class Outcome { Running, Done, DoneThisFrame };

    void Tick();
    void AfterDraw();
    Outcome Step(const ScriptAction& a);
    Outcome StepDrag(double seconds);
    void Fail(const ScriptAction& a, const std::string& message);
    void Send(PointerStep step, Vector2 at);

    std::string fileName_;
    std::vector<ScriptAction> actions_;
    std::vector<std::string> parseErrors_;
    size_t index_ = 0;
    int failures_ = 0;
    bool quit_ = false;
    std::vector<Scene::HookId> hooks_;

    // The state of the action in progress.
    int stage_ = 0;
    double startTime_ = 0.0;
    long startFrame_ = 0;
    Vector2 from_{}, to_{};
    bool shotWanted_ = false;
    bool shotTaken_ = false;
    std::string shotError_;
};

} // namespace engine
