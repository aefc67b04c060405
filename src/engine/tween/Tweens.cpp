/*
 * Makes an empty sequence record and hands back its handle.
 */
#include "engine/tween/Tweens.h"

namespace engine {

engine::Sequence Tweens::Sequence() {
    TweenCore* core = TweenManager::CreateRecord(true, 0.0f);
    return TweenManager::SequenceHandleOf(*core);
}

} // namespace engine
