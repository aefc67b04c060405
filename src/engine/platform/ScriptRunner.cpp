/*
 * Plays parsed script actions against the live frame loop. Start hooks Tick into the input phase
 * and AfterDraw into the draw phase; Tick hands the current action to Step until it reports an
 * end, then moves index_ on. What an action must remember between frames lives in stage_,
 * startTime_, startFrame_, from_ and to_, which one action after another reuses, so stage_ has to
 * be back at 0 when an action begins. Screenshots span both hooks through the shot fields.
 * Registered callbacks are shared by all runners.
 */
#include "engine/platform/ScriptRunner.h"

#include "engine/assets/AssetLoader.h"
#include "engine/platform/ScriptParser.h"
#include "engine/scene/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

struct Providers {
    ScriptRunner::SwipeProvider swipe;
    ScriptRunner::PermissionAnswerer permission;
    ScriptRunner::ScreenshotTaker screenshot;
    ScriptRunner::PointerSink pointer;
};

// Built on first use, so a setter may run before any runner exists. An empty pointer entry falls
// back to the event system; the other three, left empty, make their actions fail.
Providers& Get() {
    static Providers providers;
    return providers;
}

void SendToEventSystem(ScriptRunner::PointerStep step, int pointerId, Vector2 at) {
    switch (step) {
    case ScriptRunner::PointerStep::Down: EventSystem::PointerDown(pointerId, at); break;
    case ScriptRunner::PointerStep::Move: EventSystem::PointerMove(pointerId, at); break;
    case ScriptRunner::PointerStep::Up: EventSystem::PointerUp(pointerId, at); break;
    }
}

// A little slack, so that a wait of 0.5 s at 60 frames a second ends after 30 frames even
// though the frame lengths do not add up to 0.5 exactly.
constexpr double kTimeSlack = 1e-6;

} // namespace

void ScriptRunner::SetSwipeProvider(SwipeProvider provider) { Get().swipe = std::move(provider); }
void ScriptRunner::SetPermissionAnswerer(PermissionAnswerer answerer) { Get().permission = std::move(answerer); }
void ScriptRunner::SetScreenshotTaker(ScreenshotTaker taker) { Get().screenshot = std::move(taker); }
void ScriptRunner::SetPointerSink(PointerSink sink) { Get().pointer = std::move(sink); }

// The parameter is moved from by the time the body runs, so Parse must be given fileName_. Errors
// are kept until Start, which logs and counts them.
ScriptRunner::ScriptRunner(std::string_view text, std::string fileName) : fileName_(std::move(fileName)) {
    ScriptParser::Result parsed = ScriptParser::Parse(text, fileName_);
    actions_ = std::move(parsed.actions);
    parseErrors_ = std::move(parsed.errors);
}

std::unique_ptr<ScriptRunner> ScriptRunner::FromFile(const std::string& path, std::string& error) {
    std::error_code ec;
    // The error_code overload does not throw; a path that does not exist gives false here and is
    // reported by the open below.
    if (std::filesystem::is_directory(path, ec)) {
        // A folder opens as a stream that reads nothing: it would pass for an empty script.
        error = "cannot read the script " + path + ": " + std::strerror(EISDIR);
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // A stream need not set errno when it fails to open, hence the fallback reason.
        error = "cannot read the script " + path + ": " + std::strerror(errno ? errno : ENOENT);
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        error = "cannot read the script " + path + ": " + std::strerror(EIO);
        return nullptr;
    }
    return std::make_unique<ScriptRunner>(text.str(), path);
}

// The hooks capture this, so they must be gone before the object is.
ScriptRunner::~ScriptRunner() {
    for (Scene::HookId id : hooks_) Scene::Get().RemoveHook(id);
}

void ScriptRunner::Start() {
    for (const std::string& e : parseErrors_) {
        Debug::LogError(e);
        ++failures_;
    }
    parseErrors_.clear();
    // A second Start must not hook again: two Ticks a frame would play the script at double pace.
    if (!hooks_.empty()) return;
    hooks_.push_back(Scene::Get().AddHook(FramePhase::Input, [this] { Tick(); }));
    hooks_.push_back(Scene::Get().AddHook(FramePhase::Draw, [this] { AfterDraw(); }));
}

void ScriptRunner::Fail(const ScriptAction& a, const std::string& message) {
    ++failures_;
    Debug::LogError(fileName_ + ":" + std::to_string(a.line) + ": " + message);
}

void ScriptRunner::Send(PointerStep step, Vector2 at) {
    if (Get().pointer) {
        Get().pointer(step, kPointerId, at);
    } else {
        SendToEventSystem(step, kPointerId, at);
    }
}

// Actions that end with Done chain within one frame: two expects and a click all run at once, and
// the click's press goes out in that frame. Its release comes in the next frame and returns
// DoneThisFrame, so the action after it starts one frame later still.
void ScriptRunner::Tick() {
    while (index_ < actions_.size()) {
        Outcome outcome = Step(actions_[index_]);
        if (outcome == Outcome::Running) return;
        ++index_;
        // Left at 1, a following click would send a release without its press.
        stage_ = 0;
        // An action that sent input this frame lets the frame handle it before the next one.
        if (outcome == Outcome::DoneThisFrame || quit_) return;
    }
}

void ScriptRunner::AfterDraw() {
    if (!shotWanted_) return;
    shotWanted_ = false;
    // Set before the attempt, so a failed shot also ends the wait in Step.
    shotTaken_ = true;
    shotError_.clear();
    // index_ still names the screenshot action, because Step keeps it Running until shotTaken_ is
    // set.
    const std::string& path = actions_[index_].text;
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare name such as shot.png has no parent, so there is no folder to make.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (ec) {
        shotError_ = "cannot make the folder " + parent.string() + ": " + ec.message();
        return;
    }
    // Step recognises a failure only by a non-empty shotError_, so a refusal without a reason is
    // given one.
    if (!Get().screenshot(path, shotError_) && shotError_.empty()) shotError_ = "the frame could not be saved";
}

// Expects from_ and to_ filled and stage_ at 1. With 0.3 s at 60 frames a second, the press goes
// out in frame 0, moves in frames 1 to 18 (t = 1/18, 2/18 ... 1) and the release in frame 19.
ScriptRunner::Outcome ScriptRunner::StepDrag(double seconds) {
    if (stage_ == 1) {
        Send(PointerStep::Down, from_);
        startTime_ = Time::time();
        stage_ = 2;
        return Outcome::Running;
    }
    if (stage_ == 2) {
        // A duration of zero would divide by zero; it makes a single move straight to the end
        // instead.
        double t = seconds <= 0.0 ? 1.0 : std::min(1.0, (Time::time() - startTime_ + kTimeSlack) / seconds);
        Send(PointerStep::Move, Vector2::Lerp(from_, to_, static_cast<float>(t)));
        if (t >= 1.0) stage_ = 3;
        return Outcome::Running;
    }
    Send(PointerStep::Up, to_);
    return Outcome::DoneThisFrame;
}

ScriptRunner::Outcome ScriptRunner::Step(const ScriptAction& a) {
    using Kind = ScriptAction::Kind;
    switch (a.kind) {
    case Kind::Wait:
        if (stage_ == 0) {
            startTime_ = Time::time();
            stage_ = 1;
        }
        // Checked in the starting frame too, so a wait of 0 ends at once and costs no frame.
        return Time::time() - startTime_ + kTimeSlack >= a.seconds ? Outcome::Done : Outcome::Running;

    case Kind::Frames:
        if (stage_ == 0) {
            startFrame_ = Time::frameCount();
            stage_ = 1;
        }
        // Started in frame 40, "frames 2" ends in frame 42, and the next action begins in that
        // same frame.
        return Time::frameCount() - startFrame_ >= a.frames ? Outcome::Done : Outcome::Running;

    case Kind::WaitFor:
        // Shown in full: the object is there and active, and no picture it may show is still loading.
        return GameObject::Find(a.text) && AssetLoader::PendingCount() == 0 ? Outcome::Done : Outcome::Running;

    case Kind::Expect: {
        GameObject* target = GameObject::Find(a.text);
        // Here finding nothing is the success. A failed expect still returns Done, so the script
        // carries on in the same frame.
        if (a.absent) {
            if (target) Fail(a, "expect: " + a.text + " is shown");
            return Outcome::Done;
        }
        if (!target) {
            Fail(a, "expect: no active object " + a.text);
            return Outcome::Done;
        }
        if (!a.withText) return Outcome::Done;
        const Text* label = target->GetComponent<Text>();
        if (!label) {
            Fail(a, "expect: " + a.text + " carries no text");
        } else if (label->text() != a.shows) {
            Fail(a, "expect: " + a.text + " reads '" + label->text() + "', not '" + a.shows + "'");
        }
        return Outcome::Done;
    }

    case Kind::Click: {
        // The release reuses the pressed point without looking the object up again, as the press
        // may have moved or hidden it.
        if (stage_ == 1) {
            Send(PointerStep::Up, from_);
            return Outcome::DoneThisFrame;
        }
        GameObject* target = GameObject::Find(a.text);
        if (!target) {
            Fail(a, "click: no active object " + a.text);
            return Outcome::Done;
        }
        auto* rect = dynamic_cast<RectTransform*>(target->transform());
        if (!rect) {
            Fail(a, "click: " + a.text + " is not a user-interface object (it has no rect transform)");
            return Outcome::Done;
        }
        Vector3 corners[4];
        rect->GetWorldCorners(corners);
        // The midpoint of two opposite corners: (100, 200) and (300, 260) give (200, 230).
        from_ = {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
        Send(PointerStep::Down, from_);
        stage_ = 1;
        return Outcome::Running;
    }

    case Kind::Swipe:
        if (stage_ == 0) {
            if (!Get().swipe) {
                Fail(a, std::string("swipe ") + (a.right ? "right" : "left") + ": there is no card to swipe");
                return Outcome::Done;
            }
            // Asked once, at the start, so the path stays fixed while the card moves under the
            // pointer.
            if (!Get().swipe(a.right, from_, to_)) {
                Fail(a, std::string("swipe ") + (a.right ? "right" : "left") + ": there is no card to swipe");
                return Outcome::Done;
            }
            stage_ = 1;
        }
        return StepDrag(kSwipeSeconds);

    case Kind::Drag:
        if (stage_ == 0) {
            from_ = a.from;
            to_ = a.to;
            stage_ = 1;
        }
        return StepDrag(a.seconds);

    // These three share one pointer id, so a press, moves and a release on separate lines form one
    // gesture, a frame apart.
    case Kind::Press: Send(PointerStep::Down, a.from); return Outcome::DoneThisFrame;
    case Kind::Move: Send(PointerStep::Move, a.from); return Outcome::DoneThisFrame;
    case Kind::Release: Send(PointerStep::Up, a.from); return Outcome::DoneThisFrame;

    case Kind::Permission:
        // The first test matters: calling an empty std::function throws.
        if (!Get().permission || !Get().permission(a.text)) {
            Fail(a, "permission " + a.text + ": no permission question is open");
        }
        return Outcome::Done;

    case Kind::Screenshot:
        if (stage_ == 0) {
            if (!Get().screenshot) {
                Fail(a, "screenshot " + a.text + ": nothing draws the frame");
                return Outcome::Done;
            }
            shotWanted_ = true;
            // Clears the flag of an earlier screenshot, which would otherwise end this one before
            // its frame is drawn. The outcome is read by a later Tick, after AfterDraw has run.
            shotTaken_ = false;
            stage_ = 1;
            return Outcome::Running;
        }
        if (!shotTaken_) return Outcome::Running;
        if (!shotError_.empty()) Fail(a, "screenshot " + a.text + ": " + shotError_);
        return Outcome::Done;

    case Kind::Quit:
        quit_ = true;
        // Cannot wrap below zero, since Step runs only with an action at index_. With 10 actions,
        // index_ becomes 9, Tick makes it 10 and finished() turns true, skipping whatever
        // followed.
        index_ = actions_.size() - 1; // Tick steps past it: the script has ended
        return Outcome::Done;
    }
    return Outcome::Done;
}

} // namespace engine
