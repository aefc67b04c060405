#pragma once

#include <cstdint>
#include <string>

#include "core/LockState.h"
#include "engine/scene/Component.h"
#include "engine/scene/Debug.h"
#include "play/GameManager.h"
#include "tables/BuffRow.h"
#include "tables/TableManager.h"

// One slot of the game screen's buff bar: shows one buff row; locked it can be bought, active
// it adds the row's deltas once per settled card for the row's number of uses, then locks
// again.
//
// So far only the part the game manager relies on: the binding to a row, the state, the
// per-card tick and the unlock request. The slot's pictures, its button, the buy-buff panel
// and the rewarded video come with the buff bar.
class BuffSell : public engine::Component {
public:
    const BuffRow* buffData = nullptr;  // the bound row (the buff table's own); none before Init
    int32_t buffCount = 0;              // uses left
    LockState lockState = LockState::None;

    // Binds the slot to buff row `buffId`, locked, with the row's full uses. An id without a
    // row leaves the slot unbound.
    void Init(int32_t buffId) {
        TableManager* tables = TableManager::Instance();
        buffData = tables->buffTable ? tables->buffTable->GetRow(buffId) : nullptr;
        buffCount = buffData ? buffData->count : 0;
        lockState = LockState::None;
    }

    // Asks for the rewarded video whose reward makes the slot active. Until the ad service
    // exists no video is ever loaded, and a request without a loaded video is dropped: the
    // slot stays locked.
    void UnLockBuff() {}

    // The tick of every settle: an active slot with uses left spends one and applies its
    // deltas; an active slot without uses locks again; a locked slot does nothing.
    void RemoveCount() {
        if (lockState != LockState::Unlocked) return;
        if (buffCount <= 0) {
            ResetLock();
            return;
        }
        buffCount -= 1;
        engine::Debug::Log("buff的次数有" + std::to_string(buffCount) + "次！！！！！！！！！！！");
        ApplyBuffEffect();
    }

    bool IsUnlock() const { return lockState != LockState::None; }

private:
    void ApplyBuffEffect() {
        if (!buffData) return;
        GameManager* gm = GameManager::Instance();
        gm->AddHealth(buffData->health);
        gm->AddLandTax(buffData->landTax);
        gm->AddSubject(buffData->subject);
        gm->AddPeople(buffData->people);
    }
    void ResetLock() { lockState = LockState::None; }
};
