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

// What a settled event row names for one side of the choice. Without a side every id is 0, so
// no side grants no buff, ends nothing and goes on to no next id.
struct SideColumns {
    int32_t buffId = 0;
    int32_t nextId = 0; // a random event has no next id: always 0
    int32_t endingId = 0; // the first ending id of a main-line row
    int32_t endingId2 = 0; // the second ending id of a main-line row; 0 for the other kinds
};

SideColumns ColumnsOf(const MainCircuitEventRow& row, Side side) {
    if (side == Side::Right) return {row.rightBuffId, row.rightNextId, row.rightEndingId1, row.rightEndingId2};
    if (side == Side::Left) return {row.leftBuffId, row.leftNextId, row.leftEndingId1, row.leftEndingId2};
    return {};
}

SideColumns ColumnsOf(const BranchEventRow& row, Side side) {
    if (side == Side::Right) return {row.rightBuffId, row.rightNextId, row.rightEndingId, 0};
    if (side == Side::Left) return {row.leftBuffId, row.leftNextId, row.leftEndingId, 0};
    return {};
}

SideColumns ColumnsOf(const OrdinaryRandomEventRow& row, Side side) {
    if (side == Side::Right) return {row.rightBuffId, 0, row.rightEndingId, 0};
    if (side == Side::Left) return {row.leftBuffId, 0, row.leftEndingId, 0};
    return {};
}

// The story ending that a side without a next id opens, by the kind of the settled event, with
// the log line of each side.
struct StoryEnding {
    CardType kind;
    const char* rightLine;
    const char* leftLine;
};

StoryEnding StoryEndingOf(CardType eventKind) {
    switch (eventKind) {
    case CardType::主线: return {CardType::主线结局, "打开右滑主线结局", "打开左划主线结局"};
    case CardType::支线: return {CardType::支线结局, "打开右滑支线结局", "打开左划支线结局"};
    default: return {CardType::随机结局, "打开右滑随机支线结局", "打开左划随机结局"};
    }
}

// The stat-decided ending of a main-line row for one side (never Side::None): the side's first
// ending below the row's threshold, its second from the threshold up. An id of 0 is no ending:
// there is nothing to show for it, so it is an error line and the kind stays 无.
void SelectMainEnding(Side side, int32_t value, int32_t eventId, int32_t& endingId, CardType& kind) {
    endingId = 0;
    kind = CardType::无;
    TableManager* tables = TableManager::Instance();
    const MainCircuitEventRow* row =
        tables->mainCircuitEventTable ? tables->mainCircuitEventTable->GetRow(eventId) : nullptr;
    if (!row) return;
    const bool right = side == Side::Right;
    const SideColumns columns = ColumnsOf(*row, side);
    if (row->endingThreshold > value) {
        endingId = columns.endingId;
        Debug::Log(right ? "选择Right主线结局1" : "选择Left主线结局1");
    } else {
        endingId = columns.endingId2;
        Debug::Log(right ? "选择Right主线结局2" : "选择Left主线结局2");
    }
    if (endingId == 0) {
        Debug::LogError("MainCircuitEvent.CSV: row " + std::to_string(eventId) + " names no " +
                        (right ? "right" : "left") + " ending for " + std::to_string(value) +
                        " against its threshold " + std::to_string(row->endingThreshold));
        return;
    }
    kind = CardType::主线结局;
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
    const MainCircuitEventRow* mainRow = nullptr;
    const BranchEventRow* branchRow = nullptr;
    const OrdinaryRandomEventRow* randomRow = nullptr;
    if (kind == CardType::主线 && tables->mainCircuitEventTable) mainRow = tables->mainCircuitEventTable->GetRow(id);
    if (kind == CardType::支线 && tables->branchEventTable) branchRow = tables->branchEventTable->GetRow(id);
    if (kind == CardType::普通随机 && tables->ordinaryRandomEventTable)
        randomRow = tables->ordinaryRandomEventTable->GetRow(id);
    const bool rowMissing = kind != CardType::无 && !mainRow && !branchRow && !randomRow;

    // 4 and 5. The side's buff and the side's story ending.
    SideColumns columns;
    int32_t buffChance = 0;
    auto readSide = [&](const auto* row) {
        if (!row) return;
        columns = ColumnsOf(*row, side);
        buffChance = row->buffChance;
    };
    readSide(mainRow);
    readSide(branchRow);
    readSide(randomRow);
    // The buff reward is granted when the draw in [1, 101) is below buffChance; no draw is
    // made without a buff id.
    if (columns.buffId != 0 && Random::Range(1, 101) < buffChance) RewardBuff(columns.buffId);
    if (mainRow && mainRow->endingStat != 0) {
        // The side's next id goes on; without one the stat named by endingStat decides.
        if (side == Side::None) {
            // No side: no story ending.
        } else if (columns.nextId != 0) {
            choose(CardType::主线, columns.nextId);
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
                if (side == Side::Right)
                    SelectRightMainEnding(*stat, id, 0, endingId, endingKind);
                else
                    SelectLeftMainEnding(*stat, id, 0, endingId, endingKind);
                if (endingKind == CardType::主线结局) {
                    choose(endingKind, endingId);
                    CountOffForEnding();
                }
            }
        }
    } else if (columns.nextId == 0 && columns.endingId != 0) {
        const StoryEnding ending = StoryEndingOf(kind);
        choose(ending.kind, columns.endingId);
        Debug::Log(side == Side::Right ? ending.rightLine : ending.leftLine);
        CountOffForEnding();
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
            const int32_t nextId = ColumnsOf(*mainRow, SideAgainst(releaseX, 0.0f)).nextId;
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
                // Against 0 here, and 0 itself counts as right.
                const int32_t nextId = ColumnsOf(*branchRow, releaseX < 0 ? Side::Left : Side::Right).nextId;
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
    SelectMainEnding(Side::Left, value, eventId, endingId, kind);
}

void GameManager::SelectRightMainEnding(int32_t value, int32_t eventId, int32_t /*unused*/, int32_t& endingId,
                                        CardType& kind) {
    SelectMainEnding(Side::Right, value, eventId, endingId, kind);
}
