#pragma once

#include "core/update/BundleInfo.h"
#include "engine/assets/AssetBundle.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <utility>
#include <vector>

struct AssetHandle;

// A bundle of the bundle loader at run time: what the configuration says of it, the loaded
// bundle (none until an asset first needs it) and the asset handles that have used it.
struct BundleHandle {
    BundleInfo bundleInfo;
    engine::Ref<engine::AssetBundle> assetBundle;
    // One entry per load that needed the bundle, so an asset may appear more than once.
    std::vector<std::weak_ptr<AssetHandle>> users;

    explicit BundleHandle(BundleInfo info) : bundleInfo(std::move(info)) {}
};
