#pragma once

#include "core/update/AssetInfo.h"
#include "core/update/BundleHandle.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <utility>
#include <vector>

// An asset of the bundle loader at run time: what the configuration says of it, the handles of
// its own bundle and of the bundles it depends on (in the order of its dependencies), and the
// asset once loaded.
struct AssetHandle {
    AssetInfo assetInfo;
    std::shared_ptr<BundleHandle> bundle;
    std::vector<std::shared_ptr<BundleHandle>> dependencyBundles;
    engine::Ref<engine::Object> asset;
    // The asset is a template object (loaded as a GameObject from a "*.prefab" entry).
    bool isTemplate = false;
    // Objects made from the template; nothing fills it yet.
    std::vector<engine::Ref<engine::GameObject>> instances;

    explicit AssetHandle(AssetInfo info) : assetInfo(std::move(info)) {}
};
