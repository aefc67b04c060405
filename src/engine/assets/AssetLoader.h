#pragma once

#include "engine/assets/LoadHandle.h"
#include "engine/scene/Object.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

class GameObject;

// Loads assets by address. A load is asynchronous: it is carried out in the load-completion
// phase of a later frame, on the main thread, and its callbacks and awaiting coroutines run
// there. Loads of one address and type share one asset, counted: each successful load must be
// matched by a Release before the asset is freed.
//
// Types: TextAsset (any file), Sprite (PNG or WebP, decoded at its first draw), GameObject (a *.prefab template), AudioClip (the
// audio module registers its reader). Other modules add readers with RegisterReader.
class AssetLoader {
public:
    using Reader = std::function<Object*(const std::filesystem::path& file, const std::string& address)>;

    template <class T>
    static LoadHandle<T> LoadAsync(const std::string& address) {
        return LoadHandle<T>(Queue(address, typeid(T)));
    }
    // Loads at once, for what a template needs while it is read (its sprites). nullptr on failure.
    template <class T>
    static T* LoadNow(const std::string& address) {
        return dynamic_cast<T*>(LoadImmediately(address, typeid(T)));
    }
    // Gives back one load of the asset; the last one frees it.
    static void Release(Object* asset);

    // A reader turns a file into an asset of its type, or throws AssetError with the file and
    // the place of the fault. Readers of objects other than GameObjects hand ownership over by
    // returning a pointer made with `new`.
    template <class T>
    static void RegisterReader(Reader reader) {
        Readers()[typeid(T)] = std::move(reader);
    }

    // Runs the loads requested before this frame (called from the frame loop; tests may call it).
    static void ProcessCompletions();
    static size_t PendingCount();
    static size_t LoadedCount();
    // Forgets every load and frees every asset (Scene::Reset does this).
    static void ResetAll();
    // Forgets the loads still in flight without completing them (the run is ending).
    static void CancelPending();

private:
    static std::shared_ptr<LoadOperation> Queue(const std::string& address, std::type_index type);
    static Object* LoadImmediately(const std::string& address, std::type_index type);
    static std::map<std::type_index, Reader>& Readers();
    static void EnsureHooked();
};

} // namespace engine
