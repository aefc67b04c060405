/*
 * Carries out file and bundle requests on the main thread, at a later frame than the one they were
 * sent in. Sending puts the shared state on a pending list; the frame hook takes out the requests
 * that are due, resolves and reads each file, then resumes the coroutines waiting on it. Copies of
 * a request point at the same state, so each sees the outcome. A request has to be sent before it
 * is awaited.
 */
#include "engine/assets/WebRequest.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/StreamingAssets.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace engine {

struct WebRequest::State {
    std::string location;
    bool bundle = false;
    bool sent = false;
    bool done = false;
    // Frame number at sending; a request sent in frame 10 is not due in frame 10, but is from
    // frame 11 on.
    long sentFrame = 0;
    WebRequestResult result = WebRequestResult::InProgress;
    long responseCode = 0;
    std::string error;
    std::vector<uint8_t> data;
    Ref<AssetBundle> assetBundle;
    std::vector<std::coroutine_handle<>> waiters;
};

std::vector<std::shared_ptr<WebRequest::State>>& WebRequest::Pending() {
    static std::vector<std::shared_ptr<State>> pending;
    return pending;
}

WebRequest::WebRequest(std::string location, bool bundle) : state_(std::make_shared<State>()) {
    state_->location = std::move(location);
    state_->bundle = bundle;
}

WebRequest WebRequest::Get(std::string location) { return WebRequest(std::move(location), false); }

WebRequest WebRequest::GetAssetBundle(std::string location) { return WebRequest(std::move(location), true); }

WebRequest& WebRequest::SendWebRequest() {
    if (state_->sent) return *this;
    static bool hooked = false;
    // The hooks are added with the first request sent and only once per process, so a completion
    // pass is not registered twice.
    if (!hooked) {
        hooked = true;
        Scene::Get().AddHook(FramePhase::LoadCompletions, [] { ProcessCompletions(); });
        Scene::Get().AddResetListener([] { ResetAll(); });
        // A probe value of 0.0 while anything is pending asks for a frame at once, since
        // completion depends on a frame running.
        Scene::Get().AddWakeProbe([] { return Pending().empty() ? Scene::kNeverNeeded : 0.0; });
    }
    state_->sent = true;
    state_->sentFrame = Time::frameCount();
    Pending().push_back(state_);
    return *this;
}

const std::string& WebRequest::url() const { return state_->location; }
bool WebRequest::isDone() const { return state_->done; }
WebRequestResult WebRequest::result() const { return state_->result; }
long WebRequest::responseCode() const { return state_->responseCode; }
const std::string& WebRequest::error() const { return state_->error; }
const std::vector<uint8_t>& WebRequest::data() const { return state_->data; }
AssetBundle* WebRequest::assetBundle() const { return state_->assetBundle.get(); }

bool WebRequest::await_ready() const {
    if (!state_->sent) throw std::logic_error("a web request is awaited before it was sent: " + state_->location);
    return state_->done;
}

void WebRequest::await_suspend(std::coroutine_handle<> awaiting) const { state_->waiters.push_back(awaiting); }

void WebRequest::Complete(State& s) {
    // Set before the work, so that the early returns below also leave the request done.
    s.done = true;
    StreamingAssets::Lookup found = StreamingAssets::Find(s.location);
    if (found.status == StreamingAssets::Lookup::Status::Refused) {
        s.result = WebRequestResult::ProtocolError;
        s.responseCode = 403;
        s.error = "403 refused: " + found.reason;
        return;
    }
    if (found.status == StreamingAssets::Lookup::Status::Missing) {
        s.result = WebRequestResult::ProtocolError;
        s.responseCode = 404;
        s.error = "404 not found: " + found.reason;
        return;
    }
    std::ifstream in(found.file, std::ios::binary);
    std::vector<uint8_t> bytes;
    if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The buffer iterators leave the stream's end-of-file flag alone, so reaching the end is no
    // failure, and an empty file succeeds with no bytes.
    if (!in || in.bad()) {
        s.result = WebRequestResult::ConnectionError;
        s.error = found.file.string() + ": cannot be read";
        return;
    }
    // Set only after the read, which keeps the code at 0 for an unreadable file; a malformed
    // bundle still reports 200.
    s.responseCode = 200;
    if (s.bundle) {
        // The bundle keeps the bytes; the request does not hold a second copy.
        try {
            s.assetBundle = Ref<AssetBundle>(AssetBundle::LoadFromMemory(std::move(bytes), found.file.string()));
        } catch (const AssetError& e) {
            s.result = WebRequestResult::DataProcessingError;
            s.error = e.what();
            return;
        }
    }
    if (!s.bundle) s.data = std::move(bytes);
    s.result = WebRequestResult::Success;
}

void WebRequest::ProcessCompletions() {
    auto& pending = Pending();
    std::vector<std::shared_ptr<State>> batch;
    long frame = Time::frameCount();
    for (auto it = pending.begin(); it != pending.end();) {
        if ((*it)->sentFrame < frame) {
            // The batch holds its own reference, so a state outlives its removal from the list
            // even when no request object is left.
            batch.push_back(*it);
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    // The whole batch is completed before any coroutine resumes, so one that awaits several
    // requests of this batch finds them all done. A resumed coroutine may send new requests: the
    // pending list is no longer being walked, and they wait for a later frame.
    for (auto& s : batch) Complete(*s);
    for (auto& s : batch) {
        auto waiters = std::move(s->waiters);
        s->waiters.clear();
        for (auto h : waiters) h.resume();
    }
}

size_t WebRequest::PendingCount() { return Pending().size(); }

// Drops only the list's references; a request object still held stays sent and not done.
void WebRequest::ResetAll() { Pending().clear(); }

} // namespace engine
