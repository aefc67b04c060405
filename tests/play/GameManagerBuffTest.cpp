// Buffs and undo: the slot registry and its binding, the per-card tick, the buff an event side
// grants, and taking back the last committed card.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/base/EventName.h"
#include "core/base/ObjectPoolsManager.h"
#include "engine/scene/Debug.h"
#include "engine/scene/GameObject.h"
#include "play/BuffSell.h"
#include "play/CardFace.h"
#include "play/GameManager.h"
#include "play/UICard.h"
#include "support/GameTestWorld.h"
#include "support/TableLines.h"

// The fixtures name only the fields they are about; the others keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using Card = std::pair<CardType, int>;

class BuffTest : public GameTestWorld {
protected:
    static GameManager* gm() { return GameManager::Instance(); }

    // Slot objects as the buff bar holds them, registered and bound like the game screen does.
    std::vector<BuffSell*> MakeSlots(int count) {
        std::vector<BuffSell*> slots;
        for (int i = 0; i < count; ++i) {
            engine::GameObject* slot = engine::GameObject::Create("Slot" + std::to_string(i));
            slots.push_back(slot->AddComponent<BuffSell>());
            gm()->AddBuffSlot(slot);
        }
        gm()->BindBuffSlots();
        return slots;
    }

    // The buff's rewarded video has paid out.
    static void Activate(BuffSell* slot, int uses) {
        slot->lockState = LockState::Unlocked;
        slot->buffCount = uses;
    }

    // Every value event in the order sent, as (name, new value, delta).
    using ValueEvent = std::tuple<std::string, float, int>;
    std::shared_ptr<std::vector<ValueEvent>> CaptureValues() {
        auto seen = std::make_shared<std::vector<ValueEvent>>();
        for (const std::string* name : {&EventName::UpdatalandTax, &EventName::UpdataHeath, &EventName::UpdataSubject,
                                        &EventName::UpdataPeople}) {
            EventCenter::Instance()->AddListener<float, int>(
                *name, EventListener<float, int>::Of(
                           seen.get(), static_cast<int>(name->size()),
                           [seen, n = *name](float value, int delta) { seen->emplace_back(n, value, delta); }));
        }
        return seen;
    }

    // What the swipe card does when it commits a choice released at `releaseX`, then the settle
    // that follows 0.2 s later.
    static void Commit(int id, CardType kind, float releaseX) {
        GameManager* g = gm();
        engine::GameObject* committed = g->cardQueue.front().get();
        g->ChangeEventCount(kind, false);
        EventRecord record(id, kind);
        record.streakBefore = g->continuousRightCount;
        if (releaseX != 250) {
            const CardFace face = CardFace::Of(kind, id);
            const auto& d = releaseX > 250 ? face.right : face.left;
            g->AddHealth(d[1]);
            g->AddLandTax(d[0]);
            g->AddSubject(d[2]);
            g->AddPeople(d[3]);
            g->UpdateRightStreak(releaseX > 250);
            record.side = releaseX > 250 ? 1 : -1;
            record.change = {d[0], d[1], d[2], d[3]};
        }
        g->AddHistory(record);
        g->DequeueCard(0, CardType::无);
        committed->GetComponent<UICard>()->RetrunInit();
        ObjectPoolsManager::Instance()->Despawn(committed);
        g->SettleCard(id, kind, releaseX, 250);
    }

    static Card Shown() { return {TopCard()->GetCardType(), TopCard()->CardId()}; }

    // A run whose stage 1 holds plenty of plain random events (ids 1 to 40).
    void StartPlainRun(std::vector<std::string> moreRandomRows = {}) {
        for (int id = 1; id <= 40; ++id) moreRandomRows.push_back(TableLine(RandomEventLine{.id = id}));
        SetTable(&TableManager::ordinaryRandomEventTable, moreRandomRows);
        SetTable(&TableManager::ordinaryRandomEventEndingTable, {TableLine(StoryEndingLine{.id = 12})});
        BuildRunScene();
        StartRun();
    }
};

TEST_F(BuffTest, AddBuffSlot_KeepsTheFirstTwelveSlotsAndEachSlotOnce) {
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < 13; ++i) {
        objects.push_back(engine::GameObject::Create("Slot"));
        objects.back()->AddComponent<BuffSell>();
    }
    gm()->AddBuffSlot(objects[0]);
    gm()->AddBuffSlot(objects[0]);
    for (engine::GameObject* slot : objects) gm()->AddBuffSlot(slot);

    ASSERT_EQ(gm()->buffSlotList.size(), 12u);
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(gm()->buffSlotList[i].get(), objects[i]) << i;
}

TEST_F(BuffTest, BindBuffSlots_BindsEntryIToBuffRowIAndLeavesLaterEntriesAlone) {
    SetTable(&TableManager::buffTable,
             {TableLine(BuffLine{.id = 6, .count = 2}), TableLine(BuffLine{.id = 3, .count = 4}),
              TableLine(BuffLine{.id = 9, .count = 1})});
    std::vector<BuffSell*> slots = MakeSlots(12);
    Activate(slots[1], 1);
    gm()->BindBuffSlots();

    const int ids[] = {6, 3, 9};
    const int uses[] = {2, 4, 1};
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(slots[i]->buffData, nullptr) << i;
        EXPECT_EQ(slots[i]->buffData->id, ids[i]);
        EXPECT_EQ(slots[i]->buffCount, uses[i]);
        EXPECT_EQ(slots[i]->lockState, LockState::None) << "binding locks every bound slot";
    }
    for (int i = 3; i < 12; ++i) EXPECT_EQ(slots[i]->buffData, nullptr) << i;
}

TEST_F(BuffTest, BindBuffSlots_WithMoreRowsThanSlotsBindsEverySlotAndSaysSo) {
    SetTable(&TableManager::buffTable,
             {TableLine(BuffLine{.id = 1}), TableLine(BuffLine{.id = 2}), TableLine(BuffLine{.id = 3})});
    std::vector<BuffSell*> slots = MakeSlots(2);
    EXPECT_EQ(slots[1]->buffData->id, 2);
    const auto errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Buff.CSV"), std::string::npos) << errors[0];
}

TEST_F(BuffTest, Tick_AnActiveSlotActsOnItsNextUsesSettlesThenLocksWithoutActing) {
    SetTable(&TableManager::buffTable,
             {TableLine(BuffLine{.id = 4, .landTax = -2, .health = 3, .subject = 0, .people = 1, .count = 2})});
    StartPlainRun();
    std::vector<BuffSell*> slots = MakeSlots(2);
    Activate(slots[0], 2);
    auto values = CaptureValues();
    engine::Debug::ClearLines();

    gm()->SettleCard(0, CardType::无, 0, 0);
    EXPECT_EQ(*values, (std::vector<ValueEvent>{{EventName::UpdataHeath, 53.0f, 3},
                                                {EventName::UpdatalandTax, 48.0f, -2},
                                                {EventName::UpdataPeople, 51.0f, 1}}))
        << "health, landTax, subject, people; a zero delta sends nothing";
    EXPECT_EQ(CountLogged("buff的次数有1次！！！！！！！！！！！"), 1);

    values->clear();
    gm()->SettleCard(3, CardType::普通随机, 300, 250);
    EXPECT_EQ(values->size(), 3u);
    EXPECT_EQ(CountLogged("buff的次数有0次！！！！！！！！！！！"), 1);
    EXPECT_EQ(slots[0]->lockState, LockState::Unlocked);

    values->clear();
    gm()->SettleCard(5, CardType::普通随机, -300, 250);
    EXPECT_TRUE(values->empty());
    EXPECT_EQ(slots[0]->lockState, LockState::None);
    EXPECT_EQ(std::make_tuple(gm()->landTax, gm()->health, gm()->people), std::make_tuple(46, 56, 52));
}

TEST_F(BuffTest, Tick_RunsOnEveryKindOfSettleAndPassesOverUnboundEntries) {
    SetTable(&TableManager::buffTable, {TableLine(BuffLine{.id = 4, .health = 1, .count = 9})});
    StartPlainRun();
    std::vector<BuffSell*> slots = MakeSlots(3);
    Activate(slots[0], 9);
    Activate(slots[2], 5); // unbound: no row, never ticked

    gm()->SettleCard(12, CardType::随机结局, 300, 250);
    gm()->SettleCard(0, CardType::无, 0, 0);
    gm()->SettleCard(7, CardType::普通随机, 300, 250);

    EXPECT_EQ(gm()->health, 53);
    EXPECT_EQ(slots[0]->buffCount, 6);
    EXPECT_EQ(slots[2]->buffCount, 5);
}

TEST_F(BuffTest, ABuffStillActiveWhenTheRunEndsDoesNotActOnTheNextRun) {
    SetTable(&TableManager::buffTable, {TableLine(BuffLine{.id = 4, .landTax = 3, .count = 5})});
    StartPlainRun();
    std::vector<BuffSell*> slots = MakeSlots(1);
    Activate(slots[0], 5);
    gm()->SettleCard(7, CardType::普通随机, 300, 250);
    ASSERT_EQ(gm()->landTax, 53);
    gm()->ClearGame();
    auto values = CaptureValues();

    // The card template is cached: the new run's first card is settled within the run start.
    StartRun();
    EXPECT_EQ(std::make_tuple(gm()->landTax, gm()->health, gm()->subject, gm()->people),
              std::make_tuple(50, 50, 50, 50));
    EXPECT_TRUE(values->empty());
    EXPECT_EQ(slots[0]->lockState, LockState::None);
    gm()->SettleCard(8, CardType::普通随机, 300, 250);
    EXPECT_EQ(gm()->landTax, 50) << "the slot stays locked until it is bought again";
}

TEST_F(BuffTest, RewardBuff_TheSidesBuffOpensItsTipWhileItsSlotIsLockedAndNotWhileActive) {
    SetTable(&TableManager::buffTable,
             {TableLine(BuffLine{.id = 5, .count = 100}), TableLine(BuffLine{.id = 6, .count = 100})});
    StartPlainRun({TableLine(RandomEventLine{.id = 90,
                                             .rightEndingId = 12,
                                             .rightBuffId = 5,
                                             .leftEndingId = 12,
                                             .leftBuffId = 6,
                                             .buffChance = 100,
                                             .course = 3})});
    std::vector<BuffSell*> slots = MakeSlots(2);
    auto tips = Capture<int>(EventName::OpenBuffTipPanel);

    auto settle = [&](float releaseX, int times) {
        tips->clear();
        for (int i = 0; i < times; ++i) gm()->SettleCard(90, CardType::普通随机, releaseX, 250);
        return *tips;
    };
    using Tips = std::vector<std::tuple<int>>;

    // buffChance 100 grants with chance 99 in 100. The video never pays out here, so the slot
    // stays locked and each settle offers the buff again.
    Tips right = settle(300, 20);
    EXPECT_GE(right.size(), 18u);
    EXPECT_EQ(right, Tips(right.size(), std::tuple<int>(5)));
    Tips left = settle(-300, 20);
    EXPECT_GE(left.size(), 18u);
    EXPECT_EQ(left, Tips(left.size(), std::tuple<int>(6)));
    EXPECT_TRUE(settle(250, 20).empty()) << "no side, no buff";

    Activate(slots[0], 100);
    EXPECT_TRUE(settle(300, 20).empty()) << "an active slot is not offered again";
}

TEST_F(BuffTest, RewardBuff_IsGrantedWhenTheDrawFromOneToOneHundredIsBelowTheChance) {
    SetTable(&TableManager::buffTable, {TableLine(BuffLine{.id = 3})});
    StartPlainRun(
        {TableLine(RandomEventLine{.id = 91, .leftEndingId = 12, .leftBuffId = 3, .buffChance = 50, .course = 3}),
         TableLine(RandomEventLine{.id = 92, .leftEndingId = 12, .leftBuffId = 3, .buffChance = 1, .course = 3}),
         TableLine(RandomEventLine{.id = 93, .leftEndingId = 12, .leftBuffId = 3, .buffChance = 0, .course = 3})});
    MakeSlots(1);
    auto tips = Capture<int>(EventName::OpenBuffTipPanel);
    auto granted = [&](int id, int times) {
        tips->clear();
        for (int i = 0; i < times; ++i) gm()->SettleCard(id, CardType::普通随机, -300, 250);
        return static_cast<int>(tips->size());
    };
    // 49 of the 100 draws are below 50: about 490 of 1000, give or take four standard deviations.
    const int half = granted(91, 1000);
    EXPECT_GT(half, 430);
    EXPECT_LT(half, 550);
    EXPECT_EQ(granted(92, 300), 0);
    EXPECT_EQ(granted(93, 300), 0);
}

TEST_F(BuffTest, BackLastChoice_RevertsTheRightDeltasCountsOffAndShowsTheCardAgain) {
    StartPlainRun({TableLine(RandomEventLine{.id = 80,
                                             .rightLandTax = -5,
                                             .rightHealth = 0,
                                             .rightSubject = 10,
                                             .rightPeople = 0,
                                             .leftLandTax = 7,
                                             .course = 3})});
    Commit(80, CardType::普通随机, 300);
    ASSERT_EQ(std::make_tuple(gm()->landTax, gm()->subject, gm()->eventCount), std::make_tuple(45, 60, 1));
    ASSERT_NE(Shown(), Card(CardType::普通随机, 80));
    auto values = CaptureValues();
    auto counts = Capture<int>(EventName::UpdataEventCount);

    gm()->BackLastChoice();

    EXPECT_EQ(*values,
              (std::vector<ValueEvent>{{EventName::UpdatalandTax, 50.0f, 5}, {EventName::UpdataSubject, 50.0f, -10}}));
    EXPECT_EQ(*counts, (std::vector<std::tuple<int>>{{0}}));
    EXPECT_EQ(Shown(), Card(CardType::普通随机, 80));
    EXPECT_TRUE(gm()->choiceHistory.empty());
    EXPECT_EQ(gm()->continuousRightCount, 0) << "the streak is taken back with the answer";
}

TEST_F(BuffTest, BackLastChoice_TwiceInARowRevertsEachCardsOwnSide) {
    StartPlainRun({TableLine(RandomEventLine{.id = 81, .rightLandTax = 10, .leftLandTax = -1, .course = 3}),
                   TableLine(RandomEventLine{.id = 82, .rightPeople = 6, .leftPeople = -3, .course = 3})});
    gm()->continuousRightCount = 2;
    Commit(81, CardType::普通随机, 300);
    Commit(82, CardType::普通随机, -300);
    ASSERT_EQ(std::make_tuple(gm()->landTax, gm()->people, gm()->continuousRightCount), std::make_tuple(60, 47, 0));

    gm()->BackLastChoice();
    EXPECT_EQ(std::make_tuple(gm()->landTax, gm()->people, gm()->continuousRightCount), std::make_tuple(60, 50, 3));
    EXPECT_EQ(Shown(), Card(CardType::普通随机, 82));
    EXPECT_EQ(gm()->eventCount, 1);
    gm()->BackLastChoice();
    EXPECT_EQ(gm()->landTax, 50) << "the first card's right delta (+10) is reverted, not its left one";
    EXPECT_EQ(gm()->continuousRightCount, 2);
    EXPECT_EQ(Shown(), Card(CardType::普通随机, 81));
    EXPECT_EQ(gm()->eventCount, 0);
    EXPECT_TRUE(gm()->choiceHistory.empty());
}

TEST_F(BuffTest, BackLastChoice_ReplacesAnEndingOnTopByTheLastCommittedEvent) {
    StartPlainRun({TableLine(RandomEventLine{.id = 83, .rightEndingId = 12, .rightHealth = -2, .course = 3})});
    Commit(83, CardType::普通随机, 300);
    ASSERT_EQ(Shown(), Card(CardType::随机结局, 12));

    gm()->BackLastChoice();
    EXPECT_EQ(Shown(), Card(CardType::普通随机, 83));
    EXPECT_EQ(gm()->health, 50);
}

TEST_F(BuffTest, BackLastChoice_OfAnAnswerOnTheSplitLineOnlyCountsOffAndShows) {
    StartPlainRun({TableLine(RandomEventLine{.id = 84, .rightHealth = 8, .leftHealth = 8, .course = 3})});
    gm()->continuousRightCount = 3;
    Commit(84, CardType::普通随机, 250);
    auto values = CaptureValues();

    gm()->BackLastChoice();
    EXPECT_TRUE(values->empty());
    EXPECT_EQ(gm()->eventCount, 0);
    EXPECT_EQ(gm()->continuousRightCount, 3);
    EXPECT_EQ(Shown(), Card(CardType::普通随机, 84));
}

TEST_F(BuffTest, BackLastChoice_RevertsTheSideTheAnswerTookWhateverTheCardReleasedLast) {
    StartPlainRun({TableLine(RandomEventLine{.id = 85, .rightLandTax = 4, .leftLandTax = -1, .course = 3})});
    // A release at 100 is left of the split line but right of 0: the answer took the left side,
    // and the undo takes back that side.
    Commit(85, CardType::普通随机, 100);
    ASSERT_EQ(gm()->landTax, 49);
    gm()->BackLastChoice();
    EXPECT_EQ(gm()->landTax, 50);
}

TEST_F(BuffTest, BackLastChoice_WithAnEmptyHistoryDoesNothing) {
    StartPlainRun();
    const Card before = Shown();
    auto values = CaptureValues();
    auto counts = Capture<int>(EventName::UpdataEventCount);
    gm()->BackLastChoice();
    EXPECT_TRUE(values->empty());
    EXPECT_TRUE(counts->empty());
    EXPECT_EQ(Shown(), before);
}

} // namespace
