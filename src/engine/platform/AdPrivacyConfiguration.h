#pragma once

namespace engine {

// What the ad network may use on the player's device, and how it may personalise ads.
struct AdPrivacyConfiguration {
    bool canUsePhoneState = true;
    bool canUseWriteExternal = true;
    bool canUseWifiState = true;
    bool canUseLocation = true;
    bool canUseAndroidId = true;
    // Of the mediation layer.
    bool limitPersonalAds = false;
    bool programmaticRecommend = true;
};

} // namespace engine
