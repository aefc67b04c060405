/*
 * Reads assets from files and shares them by address and type, with a count of the loads still to
 * be given back. An asynchronous request waits in the pending list until ProcessCompletions, run
 * by a scene hook in a later frame, passes it to LoadImmediately, stores the outcome and then runs
 * callbacks and coroutines. A synchronous load goes straight to LoadImmediately, so both kinds
 * meet in the same tables and raise the same counts. Release follows the way back from object to
 * key and frees the asset when its count reaches zero.
 */
#include "engine/assets/AssetLoader.h"

#include "engine/assets/AssetAddress.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/SpriteDecoder.h"
#include "engine/assets/TemplateReader.h"
#include "engine/assets/TextAsset.h"
#include "engine/scene/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

#include <fstream>
#include <sstream>

namespace engine {

namespace {

// One shared asset and the number of loads not yet released. The pointer does not own the object.
struct Entry {
    Object* object = nullptr;
    int refs = 0;
};

// `loaded` and `keys` mirror each other, so an asset must enter and leave both together. `owned`
// holds the assets that are not GameObjects.
struct LoaderState {
    std::vector<std::shared_ptr<LoadOperation>> pending;
    std::map<std::pair<std::string, std::type_index>, Entry> loaded;
    std::map<Object*, std::pair<std::string, std::type_index>> keys;
    std::map<Object*, std::unique_ptr<Object>> owned;
    bool hooked = false;
};

LoaderState& State() {
    static LoaderState state;
    return state;
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AssetError(file.string() + ": cannot be read");
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

Object* ReadSprite(const std::filesystem::path& file, const std::string& address) {
    return SpriteDecoder::FromFile(file, AssetAddress::NameOf(address), address);
}

} // namespace

std::map<std::type_index, AssetLoader::Reader>& AssetLoader::Readers() {
    // The built-in readers go in on the first call, before a registration can write to the map, so
    // registering a reader for one of their types replaces the built-in one.
    static std::map<std::type_index, Reader> readers = [] {
        std::map<std::type_index, Reader> r;
        r[typeid(TextAsset)] = [](const std::filesystem::path& file, const std::string& address) -> Object* {
            return new TextAsset(AssetAddress::NameOf(address), ReadFile(file));
        };
        r[typeid(Sprite)] = ReadSprite;
        r[typeid(GameObject)] = [](const std::filesystem::path& file, const std::string& address) -> Object* {
            return TemplateReader::ReadTemplate(ReadFile(file), address);
        };
        return r;
    }();
    return readers;
}

// Both ways of loading come through here. The flag stays set through ResetAll, so the hooks are
// added once; a second set would run the completions twice in a frame.
void AssetLoader::EnsureHooked() {
    LoaderState& s = State();
    if (s.hooked) return;
    s.hooked = true;
    Scene::Get().AddHook(FramePhase::LoadCompletions, [] { ProcessCompletions(); });
    Scene::Get().AddResetListener([] { ResetAll(); });
    // While a load is pending the probe answers 0.0, otherwise that no wake-up is needed.
    Scene::Get().AddWakeProbe([] { return State().pending.empty() ? Scene::kNeverNeeded : 0.0; });
}

std::shared_ptr<LoadOperation> AssetLoader::Queue(const std::string& address, std::type_index type) {
    EnsureHooked();
    auto op = std::make_shared<LoadOperation>(address, type);
    op->requestedFrame = Time::frameCount();
    State().pending.push_back(op);
    return op;
}

Object* AssetLoader::LoadImmediately(const std::string& address, std::type_index type) {
    EnsureHooked();
    LoaderState& s = State();
    auto key = std::make_pair(address, type);
    // A repeated load costs no file access: the second request for an address and type raises refs
    // from 1 to 2 and returns the same object.
    if (auto it = s.loaded.find(key); it != s.loaded.end()) {
        ++it->second.refs;
        return it->second.object;
    }
    auto reader = Readers().find(type);
    if (reader == Readers().end()) return nullptr;
    auto file = AssetAddress::Resolve(address);
    if (!file) return nullptr;
    // The key is entered after the reader has returned a object, so a throw or a nullptr leaves no
    // entry for it and the next request tries the file again.
    Object* object = reader->second(*file, address);
    if (!object) return nullptr;
    // A GameObject is left out of `owned` because Release ends it through GameObject::Destroy; a
    // unique_ptr here would be a second owner.
    if (!dynamic_cast<GameObject*>(object)) s.owned[object] = std::unique_ptr<Object>(object);
    s.loaded[key] = {object, 1};
    s.keys.emplace(object, key);
    return object;
}

// A pointer that the loader does not know, nullptr included, is ignored. After two loads the first
// Release lowers refs to 1 and returns; the second frees the asset.
void AssetLoader::Release(Object* asset) {
    LoaderState& s = State();
    auto k = s.keys.find(asset);
    if (k == s.keys.end()) return;
    auto it = s.loaded.find(k->second);
    if (--it->second.refs > 0) return;
    s.loaded.erase(it);
    s.keys.erase(k);
    if (auto* g = dynamic_cast<GameObject*>(asset)) {
        GameObject::Destroy(g);
    } else {
        s.owned.erase(asset);
    }
}

void AssetLoader::ProcessCompletions() {
    LoaderState& s = State();
    std::vector<std::shared_ptr<LoadOperation>> batch;
    long frame = Time::frameCount();
    // Due operations leave `pending` before any callback runs, since a callback may queue a new
    // load and so change that vector. A load requested in frame 7 is skipped in frame 7 and taken
    // in frame 8.
    for (auto it = s.pending.begin(); it != s.pending.end();) {
        if ((*it)->requestedFrame < frame) {
            batch.push_back(*it);
            it = s.pending.erase(it);
        } else {
            ++it;
        }
    }
    // The whole batch gets its results before the first callback, so a callback can already read
    // the other loads of its batch. An exception is logged and fails that one load; a plain
    // nullptr fails it without a log entry here.
    for (auto& op : batch) {
        Object* result = nullptr;
        try {
            result = LoadImmediately(op->address, op->type);
        } catch (const std::exception& e) {
            Debug::LogError(e.what());
        }
        op->result = result;
        op->status = result ? LoadStatus::Succeeded : LoadStatus::Failed;
    }
    for (auto& op : batch) {
        // A callback made by LoadHandle::Completed holds its own operation. Moving the list into a
        // local breaks that circle when the local goes out of scope.
        auto callbacks = std::move(op->callbacks);
        for (auto& cb : callbacks) {
            try {
                cb();
            } catch (...) {
                Debug::LogException(std::current_exception());
            }
        }
        auto waiters = std::move(op->waiters);
        for (auto h : waiters) h.resume();
    }
}

size_t AssetLoader::PendingCount() { return State().pending.size(); }
size_t AssetLoader::LoadedCount() { return State().loaded.size(); }

void AssetLoader::CancelPending() {
    LoaderState& s = State();
    // A waiting callback holds its own operation; drop the callbacks so the two can go.
    for (auto& op : s.pending) {
        op->callbacks.clear();
        // Dropping the handles neither resumes nor destroys the coroutines, and the status of
        // these operations stays None.
        op->waiters.clear();
    }
    s.pending.clear();
}

void AssetLoader::ResetAll() {
    LoaderState& s = State();
    CancelPending();
    // The tables of raw pointers are emptied before `owned` destroys its objects. Counts are not
    // consulted.
    s.loaded.clear();
    s.keys.clear();
    s.owned.clear();
}

} // namespace engine
