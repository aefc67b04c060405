#pragma once

#include "core/update/AssetHandle.h"
#include "core/update/BundleConfig.h"
#include "core/update/BundleHandle.h"
#include "core/base/Singleton.h"
#include "engine/assets/AssetBundle.h"
#include "engine/scene/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

#include <coroutine>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

// Loads assets out of bundle files, beside the loader by address. A bundle configuration
// lists the bundles and the assets each holds; merged configurations give one handle per
// bundle and per asset, and an asset is loaded by name from its bundle after the bundles it
// depends on. Configurations and bundles are files of the streaming-assets folder, under
// "HotUpDate/":
//   <streaming assets>/HotUpDate/<configuration name>.json   a bundle configuration
//   <streaming assets>/HotUpDate/<bundle name>               a bundle file (see engine::AssetBundle)
// Configuration and bundle names are names inside that folder (see engine::StreamingAssets);
// any other name is refused with an error line and opens no file.
//
// The configuration file: the UTF-8 byte-order mark, then one JSON object
//   {"bundleDic": {"ui": {"bundleName": "ui", "reservedText": "", "reservedNumber": 0,
//                         "dependencies": ["common"]}, ...},
//    "assetInfos": [{"assetName": "Card.prefab", "bundleName": "ui", "dependencies": ["common"]}, ...]}
// Members are matched to fields by name; a missing or null member leaves its field empty, and
// other members are ignored.
//
// Handles are only ever added; a bundle once loaded stays loaded, and an asset once loaded is
// given from its handle without loading again. Bundles hold data only: nothing loaded from
// them is run. Main thread only.
class HotUpdateManager : public Singleton<HotUpdateManager> {
public:
    template <class T>
    class Async;

    // Asset name -> handle; bundle name -> handle.
    std::map<std::string, std::shared_ptr<AssetHandle>> assetHandleDic;
    std::map<std::string, std::shared_ptr<BundleHandle>> bundleHandleDic;

    // Reads the configuration file of that name, in a later frame. Gives none when there is no
    // such file (without a message), and when its name or its file is refused (a link out of
    // the folder) or its text is not a configuration (with an error line naming the file and
    // what is wrong).
    Async<std::optional<BundleConfig>> LoadBundleConfigAsync(std::string bundleConfigName);

    // Adds the bundles and assets of `config`. A bundle already known keeps its handle (and its
    // loaded bundle). The configuration is checked first and merged only when all of it fits:
    // an asset whose bundle or dependency no configuration lists, an asset without a name, and
    // an asset name already known (or listed twice) throw std::invalid_argument, and nothing of
    // the configuration is merged then.
    void MergeBundleConfig(const BundleConfig& config);

    // The handle of the named asset with its asset loaded as a T, loading its dependency bundles
    // and its own bundle first where they are not loaded yet. None for an empty name; none with
    // the error "未找到资源：" + name for a name without a handle; none with an error line when a
    // bundle cannot be loaded or does not hold the asset as a T.
    template <class T>
    std::shared_ptr<AssetHandle> LoadAsset(const std::string& assetName);

    // Fetches the bundle at `bundleConfigName`, a location of the streaming-assets folder. Gives
    // none, with the error line "HotUpdateManager/ERROR/" + the request's error, when the request
    // fails (refused, missing, unreadable, or not a bundle).
    Async<engine::Ref<engine::AssetBundle>> LoadAssetBundleAsync(std::string bundleConfigName);

    // A routine (start it on a component) that fetches the bundle at `path` and stores it in
    // *assetBundle when it succeeds, or writes the request's error to the log.
    engine::Routine LoadAssetBundleRoutine(std::string path,
                                           std::shared_ptr<engine::Ref<engine::AssetBundle>> assetBundle);

    // The handle of the named asset as it stands (its asset may not be loaded yet); none for a
    // name without a handle. Never loads.
    template <class T>
    std::shared_ptr<AssetHandle> GetAssetHandle(const std::string& assetName);

private:
    friend class Singleton<HotUpdateManager>;
    HotUpdateManager() = default;

    std::string GetBundleConfigPath(const std::string& name) const;
    std::string GetBundlePath(const std::string& name) const;
    std::map<std::string, std::shared_ptr<AssetHandle>>& BuildAssetHandles(const BundleConfig& config);

    // LoadAsset's steps that do not depend on T.
    std::shared_ptr<AssetHandle> FindForLoad(const std::string& assetName);
    bool LoadBundlesOf(const std::shared_ptr<AssetHandle>& handle);
    bool LoadBundle(BundleHandle& bundle);
    engine::Object* LoadFromOwnBundle(const AssetHandle& handle);
    static void ReportWrongType(const AssetHandle& handle);
};

// The value of an asynchronous operation, to be awaited in a Task (or polled). The operation
// starts at once and continues on the main thread after each of its awaits. Dropping an Async
// does not stop the operation; it runs to its end by itself.
template <class T>
class HotUpdateManager::Async {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        std::optional<T> value;
        std::exception_ptr error;
        std::coroutine_handle<> continuation;
        bool detached = false;
        bool observed = false;

        Async get_return_object() { return Async(Handle::from_promise(*this)); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept {
                promise_type& p = h.promise();
                if (p.continuation) return p.continuation;
                if (p.detached) {
                    if (p.error) engine::Debug::LogException(p.error);
                    h.destroy();
                }
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        template <class U>
        void return_value(U&& v) {
            value.emplace(std::forward<U>(v));
        }
        void unhandled_exception() { error = std::current_exception(); }
    };

    Async(Async&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Async& operator=(Async&&) = delete;
    Async(const Async&) = delete;
    ~Async() {
        if (!handle_) return;
        if (handle_.done()) {
            promise_type& p = handle_.promise();
            if (p.error && !p.observed) engine::Debug::LogException(p.error);
            handle_.destroy();
        } else {
            handle_.promise().detached = true;
        }
    }

    bool IsDone() const { return handle_ && handle_.done(); }
    // The operation's value; rethrows what ended it; std::logic_error while it runs.
    const T& Result() const {
        if (!IsDone()) throw std::logic_error("the operation has not finished yet");
        handle_.promise().observed = true;
        if (handle_.promise().error) std::rethrow_exception(handle_.promise().error);
        return *handle_.promise().value;
    }

    bool await_ready() const noexcept { return IsDone(); }
    void await_suspend(std::coroutine_handle<> awaiting) noexcept { handle_.promise().continuation = awaiting; }
    T await_resume() {
        handle_.promise().observed = true;
        if (handle_.promise().error) std::rethrow_exception(handle_.promise().error);
        return std::move(*handle_.promise().value);
    }

private:
    explicit Async(Handle h) : handle_(h) {}
    Handle handle_{};
};

template <class T>
std::shared_ptr<AssetHandle> HotUpdateManager::LoadAsset(const std::string& assetName) {
    std::shared_ptr<AssetHandle> handle = FindForLoad(assetName);
    if (!handle) return nullptr;
    if (handle->asset) return handle;
    if (!LoadBundlesOf(handle)) return nullptr;
    engine::Object* loaded = LoadFromOwnBundle(*handle);
    if (!loaded) return nullptr;
    T* asset = dynamic_cast<T*>(loaded);
    if (!asset) {
        ReportWrongType(*handle);
        return nullptr;
    }
    handle->asset = engine::Ref<engine::Object>(asset);
    handle->isTemplate = std::is_same_v<T, engine::GameObject> && assetName.ends_with(".prefab");
    return handle;
}

template <class T>
std::shared_ptr<AssetHandle> HotUpdateManager::GetAssetHandle(const std::string& assetName) {
    auto it = assetHandleDic.find(assetName);
    return it == assetHandleDic.end() ? nullptr : it->second;
}
