#pragma once

#include <string>
#include <vector>

// One asset of a bundle configuration: the name it is asked for by (and stored under in its
// bundle, extension included: "Card.prefab"), the bundle that holds it, and the bundles that
// must be loaded before it.
struct AssetInfo {
    std::string assetName;
    std::string bundleName;
    std::vector<std::string> dependencies;
};
