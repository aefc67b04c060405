// Collections and progress: the six books and the three seen-event lists, built for a new
// player or taken over from the save file, the unlocks made while cards are shown, the
// achievement conditions, and the queries of the book screens and the start screen.
//
// States move one way only: a book entry None -> Waiting when met, Waiting -> Unlocked when
// its book is opened; a seen-event entry None -> Unlocked when its event is shown.

#include "play/GameManager.h"

#include <string>
#include <utility>
#include <vector>

#include "core/base/EventCenter.h"
#include "core/base/EventName.h"
#include "core/save/TableRowRef.h"
#include "engine/scene/Debug.h"
#include "tables/TableManager.h"

using namespace engine;

namespace {

// The remaining kinds with a table are endings. UnlockCharacter relies on this set having exactly
// three members: its last branch takes whatever is neither 主线 nor 支线 for 普通随机.
bool IsEventKind(CardType kind) {
    return kind == CardType::主线 || kind == CardType::支线 || kind == CardType::普通随机;
}

// Waiting counts as met, so opening a book, which turns Waiting into Unlocked, leaves its progress
// unchanged.
bool IsMet(LockState state) { return state == LockState::Waiting || state == LockState::Unlocked; }

// Adds one entry per row in table order, behind whatever the book already holds. The order
// matters: the positions that ReadNewInBook returns are indexes into these lists.
template <class Record, class Rows>
void AppendRecords(std::vector<Record>& book, const Rows& rows) {
    for (const auto& row : rows) book.emplace_back(TableRowRef(row.get()));
}

// Event is named by the caller because the entry keeps its row as an EventRowBase; MarkSeen later
// tells the row kinds apart by their dynamic type. A table that is not loaded adds nothing.
template <class Event, class Table>
void AppendSeenEvents(std::vector<EventCountBaseData>& list, const Table* table, int course) {
    if (!table) return;
    for (const auto& row : table->GetRows()) {
        if (row->course == course)
            list.emplace_back(std::shared_ptr<const EventRowBase>(TableRowRef<Event>(row.get())));
    }
}

// Every Waiting entry of the list becomes Unlocked; the index of the first one, or -1.
template <class Record>
int ReadNew(std::vector<Record>& list) {
    // -1 keeps "nothing was waiting" apart from a first hit at index 0.
    int first = -1;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].lockState != LockState::Waiting) continue;
        list[i].lockState = LockState::Unlocked;
        if (first < 0) first = static_cast<int>(i);
    }
    return first;
}

template <class Record>
bool AnyWaiting(const std::vector<Record>& list) {
    for (const Record& r : list) {
        if (r.lockState == LockState::Waiting) return true;
    }
    return false;
}

template <class Record>
int CountMet(const std::vector<Record>& list) {
    int met = 0;
    for (const Record& r : list) met += IsMet(r.lockState) ? 1 : 0;
    return met;
}

// The locked entries of the book whose row has the id are met (Waiting).
template <class Record, class RowPtr>
void MeetEntries(std::vector<Record>& book, RowPtr Record::*rowField, int id) {
    // The walk goes on after a match, so several entries of the same row would all be met. An
    // entry that is already Waiting or Unlocked stays as it is; otherwise meeting a card again
    // would make a read entry count as new.
    for (Record& r : book) {
        const auto& row = r.*rowField;
        if (row && row->id == id && r.lockState == LockState::None) r.lockState = LockState::Waiting;
    }
}

// The id of the last row of `rows` (in file order) that `qualifies`; 0 when none does.
template <class Pred>
int LastQualifying(const std::vector<const AchievementIBookRow*>& rows, Pred qualifies) {
    // 0 doubles as "no row", which works because achievement ids are positive.
    int target = 0;
    for (const AchievementIBookRow* row : rows) {
        if (qualifies(*row)) target = row->id;
    }
    return target;
}

} // namespace

// Appends to the lists without emptying them, so they must be empty beforehand (ClearRecords does
// that) or every row would stand in them twice. The ranking entries are not filled here.
void GameManager::CreateNewData() {
    Debug::Log("新建数据");
    TableManager* tables = TableManager::Instance();
    if (tables->achievementIBookTable) AppendRecords(i_Book_Achievements, tables->achievementIBookTable->GetRows());
    if (tables->characterIBookTable) AppendRecords(i_Book_Characters, tables->characterIBookTable->GetRows());
    if (tables->mainCircuitEventEndingTable)
        AppendRecords(i_Book_MainCircuitEventEndings, tables->mainCircuitEventEndingTable->GetRows());
    if (tables->branchEventEndingTable)
        AppendRecords(i_Book_BranchEventEndings, tables->branchEventEndingTable->GetRows());
    if (tables->ordinaryRandomEventEndingTable)
        AppendRecords(i_Book_OrdinaryRandomEventEndings, tables->ordinaryRandomEventEndingTable->GetRows());
    if (tables->countEndingTable) AppendRecords(i_Book_CountEndings, tables->countEndingTable->GetRows());

    std::vector<EventCountBaseData>* lists[3] = {&eventCountBaseDatas_1, &eventCountBaseDatas_2,
                                                 &eventCountBaseDatas_3};
    // Each course's list holds its main-line events first, then its branch events, then its random
    // events. A row whose course is not 1, 2 or 3 lands in no list.
    for (int c = 1; c <= 3; ++c) {
        AppendSeenEvents<MainCircuitEventRow>(*lists[c - 1], tables->mainCircuitEventTable.get(), c);
        AppendSeenEvents<BranchEventRow>(*lists[c - 1], tables->branchEventTable.get(), c);
        AppendSeenEvents<OrdinaryRandomEventRow>(*lists[c - 1], tables->ordinaryRandomEventTable.get(), c);
    }

    isCoure_1 = true;
    isCoure_2 = true;
    isStartPanel = false;
    reservedFlag1 = false;
    Debug::Log("数据建立完毕");
}

// Replaces the lists as a whole, so nothing from before the load is mixed in. The parameters are
// taken by value: a caller that moves its lists in pays for no copy of the entries.
void GameManager::ApplyLoadedData(
    std::vector<AchievementBookData> achievements, std::vector<CharacterBookData> characters,
    std::vector<MainCircuitEventEndingBookData> mainEndings, std::vector<BranchEventEndingBookData> branchEndings,
    std::vector<OrdinaryRandomEventEndingBookData> randomEndings, std::vector<CountEndingBookData> countEndings,
    std::vector<RinkingBaseData> rankings, std::vector<EventCountBaseData> seenCourse1,
    std::vector<EventCountBaseData> seenCourse2, std::vector<EventCountBaseData> seenCourse3, bool savedCoure_1,
    bool savedCoure_2, bool savedStartPanel) {
    i_Book_Achievements = std::move(achievements);
    i_Book_Characters = std::move(characters);
    i_Book_MainCircuitEventEndings = std::move(mainEndings);
    i_Book_BranchEventEndings = std::move(branchEndings);
    i_Book_OrdinaryRandomEventEndings = std::move(randomEndings);
    i_Book_CountEndings = std::move(countEndings);
    rinkingBaseDatas = std::move(rankings);
    eventCountBaseDatas_1 = std::move(seenCourse1);
    eventCountBaseDatas_2 = std::move(seenCourse2);
    eventCountBaseDatas_3 = std::move(seenCourse3);
    isCoure_1 = savedCoure_1;
    isCoure_2 = savedCoure_2;
    isStartPanel = savedStartPanel;
}

// Empties the lists but leaves the three saved flags alone; CreateNewData and ApplyLoadedData set
// those themselves.
void GameManager::ClearRecords() {
    i_Book_Achievements.clear();
    i_Book_Characters.clear();
    i_Book_MainCircuitEventEndings.clear();
    i_Book_BranchEventEndings.clear();
    i_Book_OrdinaryRandomEventEndings.clear();
    i_Book_CountEndings.clear();
    rinkingBaseDatas.clear();
    eventCountBaseDatas_1.clear();
    eventCountBaseDatas_2.clear();
    eventCountBaseDatas_3.clear();
}

// Copies, so the game keeps its own records while the save data is used. A new saved list has to
// be added here and in ClearRecords, TakeRecords and ApplyLoadedData alike, or it is lost or left
// over on one of these ways.
void GameManager::WriteRecords(AllData& data) const {
    data.i_Book_Achievements = i_Book_Achievements;
    data.i_Book_Characters = i_Book_Characters;
    data.i_Book_MainCircuitEventEndings = i_Book_MainCircuitEventEndings;
    data.i_Book_BranchEventEndings = i_Book_BranchEventEndings;
    data.i_Book_OrdinaryRandomEventEndings = i_Book_OrdinaryRandomEventEndings;
    data.i_Book_CountEndings = i_Book_CountEndings;
    data.rinkingBaseDatas = rinkingBaseDatas;
    data.eventCountBaseDatas_1 = eventCountBaseDatas_1;
    data.eventCountBaseDatas_2 = eventCountBaseDatas_2;
    data.eventCountBaseDatas_3 = eventCountBaseDatas_3;
    data.isCoure_1 = isCoure_1;
    data.isCoure_2 = isCoure_2;
    data.isStartPanel = isStartPanel;
}

// Dereferences the ten lists without a test, so each must hold a value before the call. Afterwards
// they are moved from, and the caller must not count on their contents.
void GameManager::TakeRecords(AllData& data) {
    ApplyLoadedData(std::move(*data.i_Book_Achievements), std::move(*data.i_Book_Characters),
                    std::move(*data.i_Book_MainCircuitEventEndings), std::move(*data.i_Book_BranchEventEndings),
                    std::move(*data.i_Book_OrdinaryRandomEventEndings), std::move(*data.i_Book_CountEndings),
                    std::move(*data.rinkingBaseDatas), std::move(*data.eventCountBaseDatas_1),
                    std::move(*data.eventCountBaseDatas_2), std::move(*data.eventCountBaseDatas_3), data.isCoure_1,
                    data.isCoure_2, data.isStartPanel);
}

// Two independent checks: first the achievement tied to this very card, then the two counters,
// which are tested for every kind of card. Main-line and random event cards have no achievement of
// their own and go straight to the counters.
void GameManager::CheckAchievements(int id, CardType kind) {
    switch (kind) {
    // The second argument is the conditionType under which the achievement table lists this kind
    // of card. Types 5 and 6 are missing here because they stand for counters, not for card ids.
    case CardType::支线: UnlockAchievement(id, 7, kind); break;
    case CardType::主线结局: UnlockAchievement(id, 4, kind); break;
    case CardType::支线结局: UnlockAchievement(id, 3, kind); break;
    case CardType::随机结局: UnlockAchievement(id, 2, kind); break;
    case CardType::数值结局: UnlockAchievement(id, 1, kind); break;
    default: break;
    }

    // The counters: the last row (in file order) whose threshold the counter has reached.
    const AchievementIBookTable* table = TableManager::Instance()->achievementIBookTable.get();
    if (!table) return;
    // With thresholds 5, 10 and 20 in file order and a streak of 12, the rows for 5 and 10 qualify
    // and the later one, 10, is the target. This call leaves the row for 5 alone. Rows must
    // therefore stand in rising order for the highest reached threshold to win.
    const int streakTarget = LastQualifying(table->GetRowsByConditionType(6), [this](const AchievementIBookRow& row) {
        return continuousRightCount >= row.conditionValue;
    });
    // MeetEntries changes the state without sending an event, so achievements reached by a counter
    // open no tip.
    if (streakTarget != 0) MeetEntries(i_Book_Achievements, &AchievementBookData::achData, streakTarget);
    const int fiveTarget = LastQualifying(table->GetRowsByConditionType(5), [this](const AchievementIBookRow& row) {
        return conditionFiveCount >= row.conditionValue;
    });
    if (fiveTarget != 0) MeetEntries(i_Book_Achievements, &AchievementBookData::achData, fiveTarget);
}

void GameManager::UnlockAchievement(int conditionValue, int conditionType, CardType kind) {
    const AchievementIBookTable* table = TableManager::Instance()->achievementIBookTable.get();
    if (!table) return;
    const int target = LastQualifying(
        table->GetRowsByConditionType(conditionType),
        [conditionValue](const AchievementIBookRow& row) { return row.conditionValue == conditionValue; });
    // Achievement ids are positive: 0 means that no row names this card.
    if (target == 0) return;
    // Not done through MeetEntries, because the tip may be raised only for an entry that changes
    // now. When the same card comes up again, its entry is no longer None and is skipped, so the
    // tip does not repeat.
    for (AchievementBookData& record : i_Book_Achievements) {
        if (!record.achData || record.achData->id != target || record.lockState != LockState::None) continue;
        record.lockState = LockState::Waiting;
        // The state is set before the event goes out, so a listener already finds the entry
        // Waiting. Of the calls in CheckAchievements, just the one for 支线 passes an event kind;
        // ending cards unlock silently.
        if (IsEventKind(kind)) EventCenter::Instance()->TriggerEvent<int>(EventName::OpenAchTipPanel, target);
    }
}

void GameManager::MarkEventSeen(int eventId, CardType kind) {
    switch (kind) {
    case CardType::主线: MarkMainEventSeen(eventId); break;
    case CardType::支线: MarkBranchEventSeen(eventId); break;
    case CardType::普通随机: MarkRandomEventSeen(eventId); break;
    default: break;
    }
}

namespace {

// The run's course's seen-event entries of row kind `Event` and this id go to Unlocked. The
// event row's own course column is not consulted.
template <class Event>
void MarkSeen(std::vector<EventCountBaseData>* list, int eventId) {
    // No list means that the course is not 1, 2 or 3; nothing is marked then.
    if (!list) return;
    for (EventCountBaseData& record : *list) {
        // The cast is the test of the row kind. The three event kinds share one list, and without
        // it an event would also mark an event of another kind that has the same id. An entry
        // without a row gives null and is passed over.
        const auto* row = dynamic_cast<const Event*>(record.eventData.get());
        if (row && row->id == eventId && record.lockState == LockState::None) record.lockState = LockState::Unlocked;
    }
}

std::vector<EventCountBaseData>* SeenListOf(GameManager& gm, int course) {
    switch (course) {
    case 1: return &gm.eventCountBaseDatas_1;
    case 2: return &gm.eventCountBaseDatas_2;
    case 3: return &gm.eventCountBaseDatas_3;
    default: return nullptr;
    }
}

} // namespace

// Looks in the list of the run's course alone. An event that has no entry there, such as one built
// into another course's list, is not marked.
void GameManager::MarkMainEventSeen(int eventId) { MarkSeen<MainCircuitEventRow>(SeenListOf(*this, course), eventId); }

void GameManager::MarkBranchEventSeen(int eventId) { MarkSeen<BranchEventRow>(SeenListOf(*this, course), eventId); }

void GameManager::MarkRandomEventSeen(int eventId) {
    MarkSeen<OrdinaryRandomEventRow>(SeenListOf(*this, course), eventId);
}

void GameManager::UnlockCharacter(int eventId, CardType kind) {
    if (!IsEventKind(kind)) return;
    TableManager* tables = TableManager::Instance();
    // A pointer tells two cases apart that a plain number would merge: null means that the row or
    // its table was not found, which is logged, while a 0 behind it is a valid row without a
    // character.
    const int* characterId = nullptr;
    if (kind == CardType::主线) {
        if (auto* row = tables->mainCircuitEventTable ? tables->mainCircuitEventTable->GetRow(eventId) : nullptr)
            characterId = &row->characterId;
    } else if (kind == CardType::支线) {
        if (auto* row = tables->branchEventTable ? tables->branchEventTable->GetRow(eventId) : nullptr)
            characterId = &row->characterId;
    } else {
        if (auto* row = tables->ordinaryRandomEventTable ? tables->ordinaryRandomEventTable->GetRow(eventId) : nullptr)
            characterId = &row->characterId;
    }
    if (!characterId) {
        Debug::LogError("UnlockCharacter: no event row " + std::to_string(eventId) + " of card kind " +
                        std::to_string(static_cast<int>(kind)) + "; no character is unlocked");
        return;
    }
    // Character ids are positive: 0 means that the event has no character.
    if (*characterId == 0) return;
    MeetEntries(i_Book_Characters, &CharacterBookData::peopleData, *characterId);
}

// The id is looked up in the book of its own kind only, so an ending with the same number in
// another table is not touched.
void GameManager::UnlockEnding(int endingId, CardType kind) {
    switch (kind) {
    case CardType::主线结局:
        MeetEntries(i_Book_MainCircuitEventEndings, &MainCircuitEventEndingBookData::endingData, endingId);
        break;
    case CardType::支线结局:
        MeetEntries(i_Book_BranchEventEndings, &BranchEventEndingBookData::endingData, endingId);
        break;
    case CardType::随机结局:
        MeetEntries(i_Book_OrdinaryRandomEventEndings, &OrdinaryRandomEventEndingBookData::endingData, endingId);
        break;
    case CardType::数值结局: MeetEntries(i_Book_CountEndings, &CountEndingBookData::endingData, endingId); break;
    default: break;
    }
}

// Only looks; the entries stay Waiting, and the answer stays true, until ReadNewInBook is called
// for the book.
bool GameManager::HasNewInBook(int book) const {
    switch (book) {
    case 0: return AnyWaiting(i_Book_Achievements);
    case 1: return AnyWaiting(i_Book_Characters);
    case 2:
        return AnyWaiting(i_Book_MainCircuitEventEndings) || AnyWaiting(i_Book_BranchEventEndings) ||
               AnyWaiting(i_Book_OrdinaryRandomEventEndings) || AnyWaiting(i_Book_CountEndings);
    default: return false;
    }
}

namespace {

struct BookCount {
    int met = 0;
    int total = 0;
};

// Shared by the progress value and its text, so both count by the same rule. For book 2 the four
// ending lists are added up: 3 of 10, 2 of 20, 0 of 5 and 1 of 5 met give 6 of 40.
BookCount CountBook(const GameManager& gm, int book) {
    switch (book) {
    case 0: return {CountMet(gm.i_Book_Achievements), static_cast<int>(gm.i_Book_Achievements.size())};
    case 1: return {CountMet(gm.i_Book_Characters), static_cast<int>(gm.i_Book_Characters.size())};
    case 2:
        return {CountMet(gm.i_Book_MainCircuitEventEndings) + CountMet(gm.i_Book_BranchEventEndings) +
                    CountMet(gm.i_Book_OrdinaryRandomEventEndings) + CountMet(gm.i_Book_CountEndings),
                static_cast<int>(gm.i_Book_MainCircuitEventEndings.size() + gm.i_Book_BranchEventEndings.size() +
                                 gm.i_Book_OrdinaryRandomEventEndings.size() + gm.i_Book_CountEndings.size())};
    default: return {};
    }
}

} // namespace

float GameManager::GetBookProgress(int book) const {
    const BookCount count = CountBook(*this, book);
    // An empty book (or no book) has made no progress; 0/0 would be no number at all.
    if (count.total == 0) return 0.0f;
    // The conversion comes before the division, since 10 / 40 in whole numbers would be 0 instead
    // of 0.25.
    return static_cast<float>(count.met) / static_cast<float>(count.total);
}

std::string GameManager::GetBookProgressText(int book) const {
    const BookCount count = CountBook(*this, book);
    return std::to_string(count.met) + "/" + std::to_string(count.total);
}

int GameManager::ReadNewInBook(int book) {
    switch (book) {
    case 0: {
        const int first = ReadNew(i_Book_Achievements);
        // The caller gets 0 both when nothing was waiting and when the first entry was, so the
        // result alone does not tell whether anything was new. HasNewInBook does, if asked before
        // this call.
        return first < 0 ? 0 : first;
    }
    case 1: {
        const int first = ReadNew(i_Book_Characters);
        return first < 0 ? 0 : first;
    }
    case 2: {
        // Positions from 1 over the four ending lists laid end to end.
        int position = 0;
        // The number of entries in the lists already read.
        int offset = 0;
        auto read = [&](auto& list) {
            const int first = ReadNew(list);
            // Only the first hit sets the position. If the first list has 4 entries and none is
            // waiting, and index 2 of the second list is, the result is 4 + 2 + 1 = 7. The 1 added
            // leaves 0 free to mean that nothing was waiting.
            if (position == 0 && first >= 0) position = offset + first + 1;
            offset += static_cast<int>(list.size());
        };
        // All four lists are read even after a hit, because reading is also what turns their
        // Waiting entries into Unlocked. The order of the calls defines what the returned position
        // means and has to match the order in which the endings are laid out.
        read(i_Book_MainCircuitEventEndings);
        read(i_Book_BranchEventEndings);
        read(i_Book_OrdinaryRandomEventEndings);
        read(i_Book_CountEndings);
        return position;
    }
    default: return 0;
    }
}

void GameManager::GetEventCollectCount(int ofCourse, int& seenCount, int& totalCount) const {
    // Set before the course is checked, so the caller's variables hold 0 and 0 for an unknown
    // course too.
    seenCount = 0;
    totalCount = 0;
    const std::vector<EventCountBaseData>* list = ofCourse == 1   ? &eventCountBaseDatas_1
                                                  : ofCourse == 2 ? &eventCountBaseDatas_2
                                                  : ofCourse == 3 ? &eventCountBaseDatas_3
                                                                  : nullptr;
    if (!list) return;
    // Tests for Unlocked rather than using IsMet, as seen events go there directly and have no
    // Waiting step.
    for (const EventCountBaseData& record : *list) seenCount += record.lockState == LockState::Unlocked ? 1 : 0;
    totalCount = static_cast<int>(list->size());
}
