#pragma once

#include "core/base/SingletonObject.h"
#include "engine/assets/AssetLoader.h"
#include "engine/scene/Debug.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"

#include <functional>
#include <map>
#include <string>

// Loads the game's assets by address and keeps what it loaded for the life of the process.
//
// Everything that shows a sprite or uses a template follows one pattern: GetLoadDicsPerfabs
// first, and only when that gives none, LoadAssetPathAsync with a callback that does the same
// thing with the loaded result. The caching load never calls back for an address that is
// already cached, so the first step is what serves cached addresses.
class AssetbankLoader : public SingletonObject<AssetbankLoader> {
public:
    template <class T>
    using LoadCallback = std::function<void(const engine::LoadHandle<T>&)>;

    // Address -> loaded asset. Filled by the caching load; entries are never released.
    std::map<std::string, engine::Ref<engine::Object>> loadDic;

    // The cached asset at the address when there is one of type T; nullptr otherwise. Never loads.
    template <class T>
    T* GetLoadDicsPerfabs(const std::string& assetPath) {
        auto it = loadDic.find(assetPath);
        if (it == loadDic.end()) return nullptr;
        return dynamic_cast<T*>(it->second.get());
    }

    // The caching load. Does nothing when the address is cached. Otherwise loads it into the
    // cache (logging "未找到资源：" + address when it cannot be loaded), and when a callback is
    // given, loads it a second time for the callback, which receives the finished load.
    template <class T>
    void LoadAssetPathAsync(const std::string& assetPath, LoadCallback<T> callback = nullptr) {
        if (loadDic.count(assetPath)) return;
        engine::Ref<AssetbankLoader> self(this);
        engine::AssetLoader::LoadAsync<T>(assetPath).Completed([self, assetPath](const engine::LoadHandle<T>& handle) {
            if (!handle.Result()) {
                engine::Debug::LogError("未找到资源：" + assetPath);
            } else if (self) {
                self->loadDic[assetPath] = engine::Ref<engine::Object>(handle.Result());
            }
        });
        if (callback) engine::AssetLoader::LoadAsync<T>(assetPath).Completed(std::move(callback));
    }

    // The load for tables: logs "开始读取", loads the asset, hands it to onLoaded and releases it.
    // A failed load calls nothing and completes normally; an exception from onLoaded fails the task.
    template <class T>
    engine::Task LoadAsset(std::string assetPath, std::function<void(T*)> onLoaded) {
        engine::Debug::Log("开始读取");
        engine::LoadHandle<T> handle = co_await engine::AssetLoader::LoadAsync<T>(assetPath);
        if (handle.Status() != engine::LoadStatus::Succeeded) co_return;
        if (onLoaded) onLoaded(handle.Result());
        engine::AssetLoader::Release(handle.Result());
    }

    // Loads at once and caches the result (nullptr when it cannot be loaded; nothing is cached then).
    template <class T>
    T* Load(const std::string& assetPath) {
        T* asset = engine::AssetLoader::LoadNow<T>(assetPath);
        if (asset) loadDic[assetPath] = engine::Ref<engine::Object>(asset);
        return asset;
    }

    // Forgets the cache entry of the address (the asset stays loaded).
    void UnloadPathAsset(const std::string& assetPath);
};
