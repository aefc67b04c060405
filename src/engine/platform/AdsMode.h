#pragma once

namespace engine {

// How the stand-in rewarded-video network behaves (--ads): as it should, or failing at one of
// its steps, so that each path of the game can be tried.
enum class AdsMode { Ok, InitFail, LoadFail, InvalidReward, Skip };

} // namespace engine
