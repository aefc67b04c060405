#pragma once

#include "engine/platform/AdPrivacyConfiguration.h"

#include <string>

namespace engine {

// How the game introduces itself to the ad network at initialisation.
struct AdSdkConfiguration {
    std::string appId;
    std::string appName;
    bool useMediation = false;
    bool debug = false;
    int themeStatus = 0;
    bool supportMultiProcess = false;
    AdPrivacyConfiguration privacy;
};

} // namespace engine
