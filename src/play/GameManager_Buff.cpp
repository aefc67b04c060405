// Buffs and undo: the buff-slot registry, the per-card tick of the active slots, the buff an
// event side grants, and taking back the last committed card.

#include "play/GameManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/base/EventCenter.h"
#include "core/base/EventName.h"
#include "engine/scene/Debug.h"
#include "play/BuffSell.h"
#include "play/UICard.h"
#include "tables/TableManager.h"

using namespace engine;

namespace {

constexpr size_t kMaxBuffSlots = 12;

} // namespace

BuffSell* GameManager::SlotOf(const Ref<GameObject>& entry) {
    GameObject* slot = entry.get();
    return slot ? slot->GetComponent<BuffSell>() : nullptr;
}

void GameManager::AddBuffSlot(GameObject* slot) {
    // An entry whose object is gone holds no slot any more.
    std::erase_if(buffSlotList, [](const Ref<GameObject>& entry) { return !entry; });
    if (!slot || buffSlotList.size() >= kMaxBuffSlots) return;
    // The game screen registers its slots at every show; a slot stands in the registry once,
    // so that it acts once per settled card.
    Ref<GameObject> ref(slot);
    if (std::find(buffSlotList.begin(), buffSlotList.end(), ref) != buffSlotList.end()) return;
    buffSlotList.push_back(ref);
}

void GameManager::BindBuffSlots() {
    TableManager* tables = TableManager::Instance();
    if (!tables->buffTable) return;
    std::vector<const BuffRow*> rows = tables->buffTable->GetAllRows();
    if (rows.size() > buffSlotList.size()) {
        Debug::LogError("Buff.CSV has " + std::to_string(rows.size()) + " rows but the buff bar only " +
                        std::to_string(buffSlotList.size()) + " slots; the rows beyond them are not offered");
    }
    const size_t bound = std::min(rows.size(), buffSlotList.size());
    for (size_t i = 0; i < bound; ++i) {
        if (BuffSell* slot = SlotOf(buffSlotList[i])) slot->Init(rows[i]->id);
    }
}

void GameManager::TickBuffs() {
    // A snapshot: a slot's value changes reach the game screen, which must not disturb the walk.
    std::vector<Ref<GameObject>> entries = buffSlotList;
    for (const Ref<GameObject>& entry : entries) {
        BuffSell* slot = SlotOf(entry);
        if (slot && slot->buffData) slot->RemoveCount();
    }
}

void GameManager::RewardBuff(int32_t buffId) {
    for (const Ref<GameObject>& entry : buffSlotList) {
        BuffSell* slot = SlotOf(entry);
        if (!slot || !slot->buffData) continue;
        if (slot->buffData->id != buffId || slot->IsUnlock()) continue;
        // The tip opens when the video has paid out and the slot holds the buff.
        slot->UnLockGrantedBuff();
        return;
    }
}

void GameManager::BackLastChoice() {
    if (choiceHistory.empty()) return;
    // The taken-back card is shown again on the top card; without one there is nothing to undo onto.
    UICard* top = TopCard();
    if (!top) return;

    const EventRecord last = choiceHistory.back();
    choiceHistory.pop_back();

    // Each entry holds what its own answer changed, so a second undo in a row reverts the first
    // card's side, not the side of the card released last.
    AddHealth(-last.change[1]);
    AddLandTax(-last.change[0]);
    AddSubject(-last.change[2]);
    AddPeople(-last.change[3]);
    continuousRightCount = last.streakBefore;

    ChangeEventCount(last.eventType, true);
    top->IniCard(last.eventId, last.eventType);
    top->ReverseFace();
}
