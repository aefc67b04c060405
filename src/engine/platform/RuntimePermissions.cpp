/*
 * Queues permission requests and settles them one at a time, from the front. Request appends and
 * calls PresentFront, which works out what has to be asked and either opens the dialog or marks
 * the request automatic. A dialog click or a script word reaches Settle through Answer, while
 * automatic requests are settled by OnInput in a later frame. Settle stores the answer, runs the
 * handlers and presents the next request. All of it shares one Service object, whose settling flag
 * keeps handlers from starting another round in the middle.
 */
#include "engine/platform/RuntimePermissions.h"

#include "engine/platform/Application.h"
#include "engine/platform/PermissionDialog.h"
#include "engine/platform/ScriptParser.h"
#include "engine/platform/ScriptRunner.h"
#include "engine/scene/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <iterator>
#include <map>

namespace engine {

namespace {

// One call of Request. The asked list and the two flags are filled in by PresentFront when the
// request reaches the front, not when it is queued.
struct PendingRequest {
    std::vector<std::string> permissions;
    std::shared_ptr<PermissionCallbacks> callbacks;
    std::vector<std::string> asked; // the permissions the question is about
    bool presented = false;
    bool automatic = false; // settled by the input hook instead of the player
    long requestFrame = 0;
};

// Process-wide state. The queue's front stays in place while its question is open and is removed
// by Settle.
struct Service {
    std::map<std::string, RuntimePermissions::State> states;
    std::deque<PendingRequest> queue; // front: the request being asked
    Ref<GameObject> dialog;
    // Set by SetAutoAnswer; unset: decided from the running application's options.
    std::optional<std::optional<PermissionAnswer>> autoAnswer;
    // Remembers the path so that AutoAnswer reads and parses a script file once, not on every
    // call.
    std::string scannedScript; // the script file last looked at for a `permission` action
    bool scriptAnswers = false;
    bool settling = false;
    bool installed = false;
};

Service& Get() {
    static Service service;
    return service;
}

// Declared early because OnInput calls it, while its body needs PresentFront further down.
void Settle(std::optional<PermissionAnswer> answer);

void OnInput() {
    Service& s = Get();
    if (s.settling || s.queue.empty()) return;
    PendingRequest& front = s.queue.front();
    // Waits for a later frame, so handlers never run inside the Request call itself: a request
    // presented in frame 10 settles in the input phase of frame 11. The next one in the queue is
    // then presented in frame 11 and settles in frame 12.
    if (front.presented && front.automatic && Time::frameCount() > front.requestFrame) {
        Settle(RuntimePermissions::AutoAnswer());
    }
}

// Registers the hooks on the first Request. The installed flag is not cleared by Reset or by the
// listener below, so they are not added twice.
void Install() {
    Service& s = Get();
    if (s.installed) return;
    s.installed = true;
    Scene::Get().AddHook(FramePhase::Input, OnInput);
    // Drops states and requests, but leaves a SetAutoAnswer choice in force.
    Scene::Get().AddResetListener([] {
        Service& svc = Get();
        svc.states.clear();
        svc.queue.clear();
        svc.dialog = nullptr;
        svc.settling = false;
    });
    // Returns false to the script runner when the word is unknown or no question is open.
    ScriptRunner::SetPermissionAnswerer([](const std::string& word) {
        std::optional<PermissionAnswer> answer = PermissionAnswerFromWord(word);
        return answer && RuntimePermissions::Answer(*answer);
    });
}

// Does nothing while handlers run, when the queue is empty or when the front was presented before,
// so it can be called after any change to the queue.
void PresentFront() {
    Service& s = Get();
    if (s.settling || s.queue.empty() || s.queue.front().presented) return;
    PendingRequest& front = s.queue.front();
    front.presented = true;
    front.requestFrame = Time::frameCount();
    // States are read now, not at the time of the request: if two queued requests name the same
    // permission and the first is granted, the second has nothing left to ask. A permission listed
    // twice is asked about once, though its handler still runs twice.
    for (const std::string& p : front.permissions) {
        RuntimePermissions::State state = RuntimePermissions::GetState(p);
        if (state == RuntimePermissions::State::Granted || state == RuntimePermissions::State::DeniedForGood) continue;
        if (std::find(front.asked.begin(), front.asked.end(), p) == front.asked.end()) front.asked.push_back(p);
    }
    front.automatic = front.asked.empty() || RuntimePermissions::AutoAnswer().has_value();
    if (!front.automatic) {
        s.dialog = PermissionDialog::Build([](PermissionAnswer a) { RuntimePermissions::Answer(a); });
    }
}

void Deliver(const UiEvent<const std::string&>& handler, const std::string& permission) {
    // A failing handler must not take the frame loop down with it, nor keep the others silent.
    try {
        handler.Invoke(permission);
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}

void Settle(std::optional<PermissionAnswer> answer) {
    using State = RuntimePermissions::State;
    Service& s = Get();
    // Taken out of the queue before any handler runs, because a handler may call Request and push
    // onto the same queue.
    PendingRequest request = std::move(s.queue.front());
    s.queue.pop_front();
    if (GameObject* dialog = s.dialog.get()) GameObject::Destroy(dialog);
    s.dialog = nullptr;

    // Every asked permission takes the answer before any handler runs, so that a handler that
    // checks the others sees the whole outcome.
    if (answer) {
        State state = *answer == PermissionAnswer::Grant  ? State::Granted
                      : *answer == PermissionAnswer::Deny ? State::Denied
                                                          : State::DeniedForGood;
        for (const std::string& p : request.asked) s.states[p] = state;
    }

    // While this is set, a Request made by a handler only joins the queue; PresentFront below
    // picks it up once every handler has run.
    s.settling = true;
    if (request.callbacks) {
        for (const std::string& p : request.permissions) {
            switch (RuntimePermissions::GetState(p)) {
            case State::Granted: Deliver(request.callbacks->PermissionGranted, p); break;
            case State::DeniedForGood: Deliver(request.callbacks->PermissionDeniedAndDontAskAgain, p); break;
            case State::Denied:
            // A permission can still be NotAsked here when the request was settled without an
            // answer; it is reported as denied.
            case State::NotAsked: Deliver(request.callbacks->PermissionDenied, p); break;
            }
        }
    }
    s.settling = false;
    PresentFront();
}

} // namespace

bool RuntimePermissions::Check(const std::string& permission) { return GetState(permission) == State::Granted; }

// A lookup that adds no entry; a permission never stored counts as NotAsked.
RuntimePermissions::State RuntimePermissions::GetState(const std::string& permission) {
    auto it = Get().states.find(permission);
    return it == Get().states.end() ? State::NotAsked : it->second;
}

void RuntimePermissions::SetState(const std::string& permission, State state) { Get().states[permission] = state; }

void RuntimePermissions::Request(const std::vector<std::string>& permissions,
                                 std::shared_ptr<PermissionCallbacks> callbacks) {
    Install();
    PendingRequest request;
    request.permissions = permissions;
    request.callbacks = std::move(callbacks);
    Get().queue.push_back(std::move(request));
    PresentFront();
}

void RuntimePermissions::Request(const std::string& permission) {
    Request(std::vector<std::string>{permission}, nullptr);
}

// Automatic requests do not count as open, so Answer cannot settle them ahead of OnInput.
bool RuntimePermissions::IsQuestionOpen() {
    const Service& s = Get();
    return !s.settling && !s.queue.empty() && s.queue.front().presented && !s.queue.front().automatic;
}

std::vector<std::string> RuntimePermissions::OpenQuestion() {
    return IsQuestionOpen() ? Get().queue.front().asked : std::vector<std::string>{};
}

bool RuntimePermissions::Answer(PermissionAnswer answer) {
    if (!IsQuestionOpen()) return false;
    Settle(answer);
    return true;
}

// Even a nullopt argument fills the outer optional, which then means "always show the dialog".
// Only Reset returns to the default taken from the options.
void RuntimePermissions::SetAutoAnswer(std::optional<PermissionAnswer> answer) { Get().autoAnswer = answer; }

std::optional<PermissionAnswer> RuntimePermissions::AutoAnswer() {
    Service& s = Get();
    if (s.autoAnswer) return *s.autoAnswer;
    const AppOptions& options = Application::options();
    if (!options.headless) return std::nullopt;
    if (options.scriptFile.empty()) return PermissionAnswer::Grant;
    if (s.scannedScript != options.scriptFile) {
        // A headless script that has a `permission` action answers the question itself.
        s.scannedScript = options.scriptFile;
        // A file that cannot be opened yields empty text and so no actions, which leads to the
        // automatic grant.
        std::ifstream in(options.scriptFile, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        s.scriptAnswers = false;
        for (const ScriptAction& a : ScriptParser::Parse(text, options.scriptFile).actions) {
            if (a.kind == ScriptAction::Kind::Permission) s.scriptAnswers = true;
        }
    }
    return s.scriptAnswers ? std::nullopt : std::optional<PermissionAnswer>(PermissionAnswer::Grant);
}

// Unlike the scene's reset listener, this also destroys an open dialog and drops the SetAutoAnswer
// choice. Waiting requests vanish without their handlers being called.
void RuntimePermissions::Reset() {
    Service& s = Get();
    if (GameObject* dialog = s.dialog.get()) GameObject::Destroy(dialog);
    s.states.clear();
    s.queue.clear();
    s.dialog = nullptr;
    s.autoAnswer.reset();
    s.settling = false;
}

} // namespace engine
