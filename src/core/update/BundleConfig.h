#pragma once

#include "core/update/AssetInfo.h"
#include "core/update/BundleInfo.h"

#include <map>
#include <string>
#include <vector>

// A bundle configuration, as read from its file (see HotUpdateManager): the bundles by name and
// the assets they hold.
class BundleConfig {
public:
    std::map<std::string, BundleInfo> bundleDic;
    std::vector<AssetInfo> assetInfos;

    // Empty; the configuration reader fills it.
    BundleConfig() = default;
    // No bundles, and `count` empty asset places to be set with SetAssetInfo (count >= 0, else
    // std::invalid_argument).
    explicit BundleConfig(int count);

    // Stores (or replaces) the bundle under its name.
    void SetBundleInfo(const std::string& name, BundleInfo info);
    // Stores the asset in place `index`; std::out_of_range outside [0, assetInfos.size()).
    void SetAssetInfo(int index, AssetInfo info);
};
