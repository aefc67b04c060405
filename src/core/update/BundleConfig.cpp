/*
 * Builds a bundle configuration in code: the number of asset places is fixed at construction and
 * each is filled by index, while bundles are added by name.
 */
#include "core/update/BundleConfig.h"

#include <stdexcept>

BundleConfig::BundleConfig(int count) {
    if (count < 0)
        throw std::invalid_argument("a bundle configuration cannot hold " + std::to_string(count) + " assets");
    assetInfos.resize(static_cast<size_t>(count));
}

void BundleConfig::SetBundleInfo(const std::string& name, BundleInfo info) { bundleDic[name] = std::move(info); }

void BundleConfig::SetAssetInfo(int index, AssetInfo info) {
    // The sign is tested first, since a negative index cast to size_t would become a huge number.
    if (index < 0 || static_cast<size_t>(index) >= assetInfos.size()) {
        throw std::out_of_range("asset place " + std::to_string(index) + " of a bundle configuration with " +
                                std::to_string(assetInfos.size()) + " places");
    }
    assetInfos[static_cast<size_t>(index)] = std::move(info);
}
