// Settling a choice: what follows a committed card.
//
// The side of a choice is taken twice. Against splitX (250) for the buff reward and the
// choice ending: right above it, left below it, none when equal. Against 0 for the next card
// of a main-line or branch event. The swipe card uses splitX for the value changes too.

#include "play/GameManager.h"

#include <string>
#include <vector>

#include "core/base/EventCenter.h"
#include "core/base/EventName.h"
#include "engine/scene/Debug.h"
#include "engine/scene/Random.h"
#include "play/UICard.h"
#include "tables/TableManager.h"

using namespace engine;

namespace {

enum class Side { None, Left, Right };

Side SideAgainst(float releaseX, float line) {
    if (releaseX > line) return Side::Right;
    if (releaseX < line) return Side::Left;
    return Side::None;
}

bool IsEndingKind(CardType kind) { return kind >= CardType::主线结局 && kind <= CardType::数值结局; }

void CountOffForEnding() { EventCenter::Instance()->TriggerEvent<int>(EventName::UpdataEventCount, -1); }

// The buff reward of the chosen side: granted when the draw in [1, 101) is below buffChance.
bool BuffDrawn(Side side, int32_t buffId, int32_t buffChance) {
    return side != Side::None && buffId != 0 && Random::Range(1, 101) < buffChance;
}

} // namespace

void GameManager::SettleCard(int32_t id, CardType kind, float releaseX, float splitX) {
    // 1. Remember the card.
    lastCardId = id;
    lastCardType = kind;
    lastReleaseX = releaseX;
    lastSplitX = splitX;
    CardType resultKind = CardType::无;
    int32_t resultId = 0;
    auto choose = [&](CardType k, int32_t i) {
        resultKind = k;
        resultId = i;
    };

    // 2. The active buffs act once per settled card, whatever its kind.
    TickBuffs();

    // 3. An ending card ends the play of the run: nothing follows it.
    if (IsEndingKind(kind)) return;
    if (kind != CardType::无 && kind != CardType::主线 && kind != CardType::支线 && kind != CardType::普通随机) {
        Debug::LogError("SettleCard: unknown card kind " + std::to_string(static_cast<int>(kind)));
        return;
    }

    TableManager* tables = TableManager::Instance();
    const Side side = SideAgainst(releaseX, splitX);
    const bool right = side == Side::Right;
    const MainCircuitEventRow* mainRow = nullptr;
    const BranchEventRow* branchRow = nullptr;
    const OrdinaryRandomEventRow* randomRow = nullptr;
    bool rowMissing = false;

    // 4 and 5. The side's buff and the side's story ending.
    if (kind == CardType::普通随机) {
        randomRow = tables->ordinaryRandomEventTable ? tables->ordinaryRandomEventTable->GetRow(id) : nullptr;
        rowMissing = randomRow == nullptr;
        if (randomRow) {
            if (BuffDrawn(side, right ? randomRow->rightBuffId : randomRow->leftBuffId, randomRow->buffChance))
                RewardBuff(right ? randomRow->rightBuffId : randomRow->leftBuffId);
            const int32_t endingId = right ? randomRow->rightEndingId : randomRow->leftEndingId;
            if (side != Side::None && endingId != 0) {
                choose(CardType::随机结局, endingId);
                Debug::Log(right ? "打开右滑随机支线结局" : "打开左划随机结局");
                CountOffForEnding();
            }
        }
    } else if (kind == CardType::支线) {
        branchRow = tables->branchEventTable ? tables->branchEventTable->GetRow(id) : nullptr;
        rowMissing = branchRow == nullptr;
        if (branchRow) {
            if (BuffDrawn(side, right ? branchRow->rightBuffId : branchRow->leftBuffId, branchRow->buffChance))
                RewardBuff(right ? branchRow->rightBuffId : branchRow->leftBuffId);
            const int32_t nextId = right ? branchRow->rightNextId : branchRow->leftNextId;
            const int32_t endingId = right ? branchRow->rightEndingId : branchRow->leftEndingId;
            if (side != Side::None && nextId == 0 && endingId != 0) {
                choose(CardType::支线结局, endingId);
                Debug::Log(right ? "打开右滑支线结局" : "打开左划支线结局");
                CountOffForEnding();
            }
        }
    } else if (kind == CardType::主线) {
        mainRow = tables->mainCircuitEventTable ? tables->mainCircuitEventTable->GetRow(id) : nullptr;
        rowMissing = mainRow == nullptr;
        if (mainRow) {
            if (BuffDrawn(side, right ? mainRow->rightBuffId : mainRow->leftBuffId, mainRow->buffChance))
                RewardBuff(right ? mainRow->rightBuffId : mainRow->leftBuffId);
            const int32_t nextId = right ? mainRow->rightNextId : mainRow->leftNextId;
            if (side == Side::None) {
                // No side: no story ending.
            } else if (mainRow->endingStat == 0) {
                const int32_t endingId = right ? mainRow->rightEndingId1 : mainRow->leftEndingId1;
                if (nextId == 0 && endingId != 0) {
                    choose(CardType::主线结局, endingId);
                    Debug::Log(right ? "打开右滑主线结局" : "打开左划主线结局");
                    CountOffForEnding();
                }
            } else if (nextId != 0) {
                choose(CardType::主线, nextId);
            } else {
                const int32_t* stat = nullptr;
                switch (mainRow->endingStat) {
                case 1: stat = &health; break;
                case 2: stat = &landTax; break;
                case 3: stat = &subject; break;
                case 4: stat = &people; break;
                default: break;
                }
                if (stat) {
                    int32_t endingId = 0;
                    CardType endingKind = CardType::无;
                    if (right)
                        SelectRightMainEnding(*stat, id, 0, endingId, endingKind);
                    else
                        SelectLeftMainEnding(*stat, id, 0, endingId, endingKind);
                    if (endingKind == CardType::主线结局) {
                        choose(endingKind, endingId);
                        CountOffForEnding();
                    }
                }
            }
        }
    }
    if (rowMissing) {
        Debug::LogError("SettleCard: no row " + std::to_string(id) + " of card kind " +
                        std::to_string(static_cast<int>(kind)) + " in its event table; the next card is drawn");
    }

    // 6. The value endings, in a fixed order; a later met condition with endings replaces an
    // earlier result, a value ending replaces a story ending.
    auto valueEnding = [&](int condition, const char* line) {
        Debug::Log(line);
        std::vector<int> ids;
        if (tables->countEndingTable) ids = tables->countEndingTable->GetIdsByCondition(condition);
        if (ids.empty()) return;
        choose(CardType::数值结局, ids[Random::Range(0, static_cast<int>(ids.size()))]);
        CountOffForEnding();
    };
    if (health >= 100 && landTax >= 70)
        valueEnding(9, "触发health >= 100 & landTax >= 70的结局");
    else if (health >= 100 && landTax < 70)
        valueEnding(10, "触发health >= 100 & landTax <70的结局");
    if (health <= 0)
        valueEnding(1, "触发健康空值的结局");
    else if (health >= 100)
        valueEnding(2, "触发健康满值的结局");
    if (landTax <= 0)
        valueEnding(3, "触发钱粮空值的结局");
    else if (landTax >= 100)
        valueEnding(4, "触发钱粮满值的结局");
    if (subject <= 0)
        valueEnding(5, "触发群臣空值的结局");
    else if (subject >= 100)
        valueEnding(6, "触发群臣满值的结局");
    if (people <= 0)
        valueEnding(7, "触发人民空值的结局");
    else if (people >= 100)
        valueEnding(8, "触发人民满值的结局");

    // 7. The next card, while nothing has been chosen yet.
    if (resultKind == CardType::无 && resultId == 0) {
        if (kind == CardType::无 || kind == CardType::普通随机 || rowMissing) {
            DrawNextCard(kind, id, releaseX, resultKind, resultId);
        } else if (kind == CardType::主线) {
            const int32_t nextId = releaseX < 0 ? mainRow->leftNextId : releaseX > 0 ? mainRow->rightNextId : 0;
            if (nextId != 0) choose(CardType::主线, nextId);
        } else if (kind == CardType::支线) {
            std::vector<int> group;
            if (branchRow->jumpGroup != 0) {
                Debug::Log("走到支线的多分支");
                group = tables->branchEventTable->GetIdsInGroup(branchRow->jumpGroup);
                if (group.empty()) {
                    // No row belongs to the group: the story goes on by the side's next id.
                    Debug::LogError("BranchEvent.CSV: row " + std::to_string(id) + " jumps to group " +
                                    std::to_string(branchRow->jumpGroup) + ", which has no rows");
                }
            }
            if (!group.empty()) {
                choose(CardType::支线, group[Random::Range(0, static_cast<int>(group.size()))]);
            } else {
                const int32_t nextId = releaseX < 0 ? branchRow->leftNextId : branchRow->rightNextId;
                if (nextId != 0)
                    choose(CardType::支线, nextId);
                else
                    DrawNextCard(kind, id, releaseX, resultKind, resultId);
            }
        }
    }

    // 8. The top card shows the result and turns face up.
    if (UICard* top = TopCard()) {
        top->IniCard(resultId, resultKind);
        top->ReverseFace();
    }

    // 9. An ending: the game screen opens its ending panel (a win from 100 counted cards).
    if (IsEndingKind(resultKind)) {
        EventCenter::Instance()->TriggerEvent<bool>(EventName::OpenEndPanel, eventCount >= maxEventCount);
    }
}

void GameManager::SelectLeftMainEnding(int32_t value, int32_t eventId, int32_t /*unused*/, int32_t& endingId,
                                       CardType& kind) {
    endingId = 0;
    kind = CardType::无;
    TableManager* tables = TableManager::Instance();
    const MainCircuitEventRow* row =
        tables->mainCircuitEventTable ? tables->mainCircuitEventTable->GetRow(eventId) : nullptr;
    if (!row) return;
    if (row->endingThreshold > value) {
        endingId = row->leftEndingId1;
        Debug::Log("选择Left主线结局1");
    } else {
        endingId = row->leftEndingId2;
        Debug::Log("选择Left主线结局2");
    }
    if (endingId == 0) {
        // An ending of id 0 is no ending: there is nothing to show for it.
        Debug::LogError("MainCircuitEvent.CSV: row " + std::to_string(eventId) + " names no left ending for " +
                        std::to_string(value) + " against its threshold " + std::to_string(row->endingThreshold));
        return;
    }
    kind = CardType::主线结局;
}

void GameManager::SelectRightMainEnding(int32_t value, int32_t eventId, int32_t /*unused*/, int32_t& endingId,
                                        CardType& kind) {
    endingId = 0;
    kind = CardType::无;
    TableManager* tables = TableManager::Instance();
    const MainCircuitEventRow* row =
        tables->mainCircuitEventTable ? tables->mainCircuitEventTable->GetRow(eventId) : nullptr;
    if (!row) return;
    if (row->endingThreshold > value) {
        endingId = row->rightEndingId1;
        Debug::Log("选择Right主线结局1");
    } else {
        endingId = row->rightEndingId2;
        Debug::Log("选择Right主线结局2");
    }
    if (endingId == 0) {
        Debug::LogError("MainCircuitEvent.CSV: row " + std::to_string(eventId) + " names no right ending for " +
                        std::to_string(value) + " against its threshold " + std::to_string(row->endingThreshold));
        return;
    }
    kind = CardType::主线结局;
}
