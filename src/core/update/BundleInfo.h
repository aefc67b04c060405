#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One bundle of a bundle configuration: its file name in the update folder and the bundles it
// needs. The two reserved fields are carried for the tools that write configurations; the game
// never reads them.
struct BundleInfo {
    std::string bundleName;
    std::string reservedText;
    int32_t reservedNumber = 0;
    std::vector<std::string> dependencies;
};
