#pragma once

#include "core/ads/RewardMiss.h"
#include "core/save/LockState.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "tables/BuffRow.h"

#include <cstdint>

namespace engine {
class Button;
class Image;
} // namespace engine
class BuyBuffDialog;

// One slot of the game screen's buff bar. Locked, it shows its buff with a watch-a-video badge
// and opens the buy-buff panel when clicked; the video's reward makes it active for the row's
// number of uses, during which it adds the row's value changes once per settled card.
class BuffSell : public engine::Component {
public:
    const BuffRow* buffData = nullptr; // the bound row (the buff table's own); none before Init
    int32_t buffCount = 0; // uses left
    LockState lockState = LockState::None;

    // Binds the slot to buff row `buffId`, locked, with the row's full uses. An id without a
    // row leaves the slot unbound.
    void Init(int32_t buffId);
    // Asks for the rewarded video whose reward makes the slot active. A video that is not
    // ready or pays nothing leaves the slot locked and the buy-buff panel saying why.
    void UnLockBuff();
    // The same for a buff an answer grants: the buff tip announces it once it has arrived.
    void UnLockGrantedBuff();
    // The tick of every settle.
    void RemoveCount();
    bool IsUnlock() const { return lockState != LockState::None; }
    int32_t GetCount() const { return buffCount; }
    void HideUpdata() { ResetLock(); }

private:
    void OnClickSlot();
    void AskForVideo(bool granted);
    void OnAdRewarded();
    void OnAdMissed(RewardMiss miss);
    void ApplyBuffEffect();
    void ResetLock();
    BuyBuffDialog* FindBuyBuffDialog() const;

    engine::Ref<engine::Image> isAdsImage;
    engine::Ref<engine::Image> typeImage;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Button> buffButton;
    int clickListener = 0;
};
