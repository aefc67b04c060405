#pragma once

#include "engine/assets/WebRequestResult.h"
#include "engine/scene/Ref.h"

#include <coroutine>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AssetBundle;

// A request for a file's bytes, or for an asset bundle, by location. On this platform every
// location is a file of the streaming-assets folder (see StreamingAssets for the forms of a
// location and for what is refused); a refused location opens no file.
//
//   WebRequest request = WebRequest::Get(StreamingAssets::Path() + "/HotUpDate/main.json");
//   co_await request.SendWebRequest();                 // in a Task
//   if (request.result() == WebRequestResult::Success) Use(request.data());
//
// A sent request is carried out in the load-completion phase of a later frame, on the main
// thread, and the coroutines awaiting it continue there; a routine can wait for isDone(). A
// copy of a WebRequest is the same request. A scene reset forgets requests not yet done.
class WebRequest {
public:
    // The bytes of a file.
    static WebRequest Get(std::string location);
    // A bundle file, read as an AssetBundle when the request is done (AssetBundle::LoadFromMemory).
    static WebRequest GetAssetBundle(std::string location);

    // Starts the request (once; later calls do nothing) and gives it back to be awaited.
    WebRequest& SendWebRequest();

    const std::string& url() const;
    bool isDone() const;
    WebRequestResult result() const;
    // 200 when the file was found, 403 when the location was refused, 404 when it names no
    // file, 0 while not done and when the file could not be read.
    long responseCode() const;
    // What went wrong, naming the location; empty while not done and after a success.
    const std::string& error() const;
    // The file's bytes after a successful request for bytes; empty for a bundle request, whose
    // bytes the bundle holds.
    const std::vector<uint8_t>& data() const;
    // The bundle of a successful bundle request; none otherwise.
    AssetBundle* assetBundle() const;

    // Awaiting a request that was never sent is a programming error (std::logic_error).
    bool await_ready() const;
    void await_suspend(std::coroutine_handle<> awaiting) const;
    WebRequest await_resume() const { return *this; }

    // Carries out the requests sent before this frame (the frame loop calls it; tests may).
    static void ProcessCompletions();
    static size_t PendingCount();
    static void ResetAll();

private:
    struct State;
    WebRequest(std::string location, bool bundle);
    static void Complete(State& state);
    static std::vector<std::shared_ptr<State>>& Pending();

    std::shared_ptr<State> state_;
};

} // namespace engine
