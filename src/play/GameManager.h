#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "core/save/AchievementBookData.h"
#include "core/save/BranchEventEndingBookData.h"
#include "core/save/CharacterBookData.h"
#include "core/save/CountEndingBookData.h"
#include "core/save/EventCountBaseData.h"
#include "core/save/MainCircuitEventEndingBookData.h"
#include "core/save/OrdinaryRandomEventEndingBookData.h"
#include "core/save/RinkingBaseData.h"
#include "core/save/SaveRecords.h"
#include "core/base/Singleton.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "play/EventRecord.h"
#include "tables/BuffRow.h"
#include "tables/CardPool.h"
#include "tables/CardType.h"

class BuffSell;
class UICard;

// The rules and the state of the game: one run (the four realm values, the counter, the card
// queue, the stage pools and the draw, the undo history) and the player's collections, which
// outlive every run. One object for the life of the process, reached through Instance().
//
// The code is split by duty, one source file each:
//   GameManager_Run.cpp          run start, values and counter, streak, card queue, draw, clearing
//   GameManager_Settle.cpp       SettleCard: what follows a committed card
//   GameManager_Buff.cpp         the buff-slot registry, the buff tick and rewards, the undo
//   GameManager_Collections.cpp  books, seen events, achievements, book queries, new/loaded data
//
// Everything runs on the main thread. The card objects in cardQueue and the slot objects in
// buffSlotList belong to the object pool and the game screen; the lists only refer to them.
class GameManager final : public Singleton<GameManager>, public SaveRecords {
public:
    // ---- fields, in their fixed order ------------------------------------------------------

    bool isCoure_1 = true; // swipe tutorial still to be shown; saved
    bool isCoure_2 = true; // buy-buff tutorial still to be shown; saved
    bool isStartPanel = false; // the start screen's intro was already shown; saved
    bool isShowStage1 = false; // the title of stage 1 was already requested in this run
    bool isShowStage2 = false;
    bool isShowStage3 = false;
    bool isShowStage4 = false;
    bool isShowMainStory = false; // the main-story title was requested; set once per process

    // The four realm values; never clamped (the value endings test them).
    int32_t landTax = 50; // money and grain
    int32_t health = 50;
    int32_t subject = 50; // ministers
    int32_t people = 50;

    int32_t maxEventCount = 100; // counted cards that make a reached ending a win
    int32_t eventCount = 0; // event cards counted in this run

    // The spawned card objects, front = the card on top, the one that gets the next content.
    std::deque<engine::Ref<engine::GameObject>> cardQueue;
    // The buff-slot registry: slot objects carrying a BuffSell, at most 12, never emptied.
    std::vector<engine::Ref<engine::GameObject>> buffSlotList;

    std::vector<int32_t> reservedIdList1; // unused
    std::vector<int32_t> reservedIdList2; // unused

    // The stage pools of stages 1 to 4: 普通随机 -> random events, 支线 -> branch entry events.
    // A key never holds an empty list; a pool without keys is exhausted.
    CardPool cardPool1;
    CardPool cardPool2;
    CardPool cardPool3;
    CardPool cardPool4;

    int32_t ReservedValue1() const { return reservedValue1; }
    void SetReservedValue1(int32_t value) { reservedValue1 = value; }

    // Seen events of courses 1 to 3; saved.
    std::vector<EventCountBaseData> eventCountBaseDatas_1;
    std::vector<EventCountBaseData> eventCountBaseDatas_2;
    std::vector<EventCountBaseData> eventCountBaseDatas_3;

    // The collection books; saved.
    std::vector<AchievementBookData> i_Book_Achievements;
    std::vector<CharacterBookData> i_Book_Characters;
    std::vector<MainCircuitEventEndingBookData> i_Book_MainCircuitEventEndings;
    std::vector<BranchEventEndingBookData> i_Book_BranchEventEndings;
    std::vector<OrdinaryRandomEventEndingBookData> i_Book_OrdinaryRandomEventEndings;
    std::vector<CountEndingBookData> i_Book_CountEndings;

    std::vector<RinkingBaseData> rinkingBaseDatas; // rival ranking entries; saved

    // One entry per committed card of this run, oldest first: the undo stack.
    std::vector<EventRecord> choiceHistory;

    int32_t reservedValue2 = 0; // set to 0 at run start; nothing reads it
    int32_t conditionFiveCount = 0; // counter of achievement condition type 5 (nothing raises it)
    int32_t continuousRightCount = 0; // consecutive right choices, across runs
    int32_t lastCardId = 0; // the card last settled ...
    CardType lastCardType = CardType::无;
    float lastReleaseX = 0.0f; // ... its release x
    float lastSplitX = 0.0f; // ... and the split x passed with it
    int32_t course = 1; // course 1 to 3 of the run; written by the start screen
    std::vector<BuffRow> reservedBuffRowList; // unused
    bool reservedFlag1 = false;
    bool reservedFlag2 = false;
    bool reservedFlag3 = false;

    // ---- run state and card drawing (GameManager_Run.cpp) ----------------------------------

    // Run start, when the game screen is shown: the values to 50, the counter to 0, every buff
    // slot still active from the run before locked, the stage pools filled for `course`.
    void InitCountSystem();
    // Right after InitCountSystem: empties cardQueue and has the card spawner deal the run's
    // cards; the spawner then hands the run its first settle (id 0, kind 无).
    void InitCardQueue();
    // Add `delta` to the value and send its event (new value, delta); 0 changes nothing and
    // sends nothing.
    void AddLandTax(int32_t delta);
    void AddHealth(int32_t delta);
    void AddSubject(int32_t delta);
    void AddPeople(int32_t delta);
    // The counter +1 (commit) or -1 (isBack: undo), then "UpdataEventCount".
    void ChangeEventCount(CardType kind, bool isBack);
    void UpdateRightStreak(bool isRight);
    // Records a committed card with what its answer did (side, value changes, the streak before it).
    void AddHistory(const EventRecord& record);
    // The committed card leaves the front of the queue; the spawner deals a replacement.
    void DequeueCard(int32_t eventId, CardType kind);
    // The end of a run: every queued card is reset and pooled; queue, pools, history and
    // counter emptied. Values, streak, buff slots and title flags keep their state.
    void ClearGame();

    // ---- settling a choice (GameManager_Settle.cpp) ----------------------------------------

    // Decides what follows a committed card (0.2 s after the commit), or draws a run's first
    // card (id 0, kind 无, both x 0): buff tick, buff reward, choice ending, value endings,
    // next card; binds and flips the top card; "OpenEndPanel" for an ending.
    void SettleCard(int32_t id, CardType kind, float releaseX, float splitX);

    // ---- buffs and undo (GameManager_Buff.cpp) ---------------------------------------------

    // Registers a slot object (one carrying a BuffSell). A full registry (12) or a slot that is
    // registered already is left as it is.
    void AddBuffSlot(engine::GameObject* slot);
    // Binds registry entry i to buff row i, every row in file order; locks every bound slot.
    void BindBuffSlots();
    // Takes back the last committed card: reverts what its answer changed (as its history entry
    // holds it), puts the right-answer streak back, counts it off and shows it again on the top
    // card. Nothing happens with an empty history.
    void BackLastChoice();

    // ---- collections and progress (GameManager_Collections.cpp) ----------------------------

    // A new player: one locked entry per table row in every book and seen-event list.
    void CreateNewData() override;
    // The kept records for the save layer (SaveRecords): emptied, copied out, taken over.
    void ClearRecords() override;
    void WriteRecords(AllData& data) const override;
    void TakeRecords(AllData& data) override;
    // The lists and flags read from the save file, taken over (moved in, not copied).
    void ApplyLoadedData(std::vector<AchievementBookData> achievements, std::vector<CharacterBookData> characters,
                         std::vector<MainCircuitEventEndingBookData> mainEndings,
                         std::vector<BranchEventEndingBookData> branchEndings,
                         std::vector<OrdinaryRandomEventEndingBookData> randomEndings,
                         std::vector<CountEndingBookData> countEndings, std::vector<RinkingBaseData> rankings,
                         std::vector<EventCountBaseData> seenCourse1, std::vector<EventCountBaseData> seenCourse2,
                         std::vector<EventCountBaseData> seenCourse3, bool savedCoure_1, bool savedCoure_2,
                         bool savedStartPanel);

    // Called by a card each time it is given content, in this order, with its id and kind.
    void CheckAchievements(int id, CardType kind);
    void MarkEventSeen(int eventId, CardType kind);
    void UnlockCharacter(int eventId, CardType kind);
    void UnlockEnding(int endingId, CardType kind);
    // Unlocks (Waiting) the achievement of `conditionType` whose value is `conditionValue`
    // (the last such row); an event card's unlock raises "OpenAchTipPanel".
    void UnlockAchievement(int conditionValue, int conditionType, CardType kind);
    void MarkMainEventSeen(int eventId);
    void MarkBranchEventSeen(int eventId);
    void MarkRandomEventSeen(int eventId);

    // Book numbers: 0 achievements, 1 characters, 2 endings (main-line, branch, random and
    // value endings end to end). Any other number names no book.
    bool HasNewInBook(int book) const;
    // Met entries (Waiting or Unlocked) over all entries; 0 for an empty book or no book.
    float GetBookProgress(int book) const;
    // "met/total", e.g. "10/40"; "0/0" for no book.
    std::string GetBookProgressText(int book) const;
    // Every Waiting entry of the book becomes Unlocked. Returns where the book screen scrolls
    // to: books 0 and 1 the index of the first entry that was Waiting, book 2 its position
    // from 1 over the four ending lists; 0 when none was Waiting or for no book.
    int ReadNewInBook(int book);
    // Seen (Unlocked) and all entries of the course's seen-event list; 0 and 0 for another course.
    void GetEventCollectCount(int ofCourse, int& seenCount, int& totalCount) const;

    // GameManager_Ranking.cpp. Raises every rival's score a little (up to five points per book
    // entry), adds the player's entry "吾" scored from the met book entries, and returns them
    // sorted by score, highest first (equal scores in no fixed order).
    std::vector<RinkingBaseData> GetRankingList();
    static bool CompareRankingDesc(const RinkingBaseData& a, const RinkingBaseData& b);
    // Three characters: a surname and two given-name characters. Nothing in the game calls it.
    static std::string RandomChineseName();

    // The lists themselves.
    std::vector<AchievementBookData>& AchievementBook() { return i_Book_Achievements; }
    std::vector<CharacterBookData>& CharacterBook() { return i_Book_Characters; }
    std::vector<MainCircuitEventEndingBookData>& MainCircuitEventEndingBook() { return i_Book_MainCircuitEventEndings; }
    std::vector<BranchEventEndingBookData>& BranchEventEndingBook() { return i_Book_BranchEventEndings; }
    std::vector<OrdinaryRandomEventEndingBookData>& OrdinaryRandomEventEndingBook() {
        return i_Book_OrdinaryRandomEventEndings;
    }
    std::vector<CountEndingBookData>& CountEndingBook() { return i_Book_CountEndings; }
    std::vector<EventCountBaseData>& SeenEventsOfCourse3() { return eventCountBaseDatas_3; }

private:
    // Run (GameManager_Run.cpp).
    void InitCardPools();
    // The next card from the stage pools, stage 1 first, or a main-line entry of the course
    // once all four are exhausted. The first three arguments play no part.
    void DrawNextCard(CardType settledKind, int32_t settledId, float releaseX, CardType& kind, int32_t& id);
    void DrawFromPool(CardPool& pool, CardType& kind, int32_t& id);
    // Starts the stage-title routine of the root object with the picture's address.
    static void RequestTitle(const std::string& address);
    // The UICard of the card on top, or nullptr (with an error line) when there is none.
    UICard* TopCard() const;

    // Settle (GameManager_Settle.cpp).
    void SelectLeftMainEnding(int32_t value, int32_t eventId, int32_t unused, int32_t& endingId, CardType& kind);
    void SelectRightMainEnding(int32_t value, int32_t eventId, int32_t unused, int32_t& endingId, CardType& kind);

    // Buffs (GameManager_Buff.cpp).
    void TickBuffs();
    void RewardBuff(int32_t buffId);
    static BuffSell* SlotOf(const engine::Ref<engine::GameObject>& entry);

    int32_t reservedValue1 = 0;
};
