#pragma once

// Why a request for a rewarded video paid nothing: no video was held to show (a load has
// started), or the video shown closed without a valid reward (skipped, or reported as not valid).
enum class RewardMiss { NoVideo, Unpaid };
