#pragma once

namespace engine {

// What a tween does at the end of each loop but the last.
//  Restart:     jumps back to its start value and runs again (A to B, A to B, ...).
//  Yoyo:        runs backwards on every other loop (A to B, B to A, ...).
//  Incremental: runs on from where the loop ended, adding the change again
//               (A to B, B to B + (B - A), ...). Values that cannot be added (text) restart.
enum class LoopType { Restart, Yoyo, Incremental };

} // namespace engine
