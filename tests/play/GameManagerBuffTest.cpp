// Buffs and undo: the slot registry and its binding, the per-card tick, the buff an event side
// grants, and taking back the last committed card.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/ads/ADSManager.h"
#include "core/base/EventName.h"
#include "core/base/ObjectPoolsManager.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/RewardedAdNetwork.h"
#include "engine/platform/RewardedVideoAd.h"
#include "engine/scene/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "play/BuffSell.h"
#include "play/BuyBuffDialog.h"
#include "play/CardFace.h"
#include "play/GameManager.h"
#include "play/UICard.h"
#include "support/GameTestWorld.h"
#include "support/TableLines.h"

// The fixtures name only the fields they are about; the others keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using Card = std::pair<CardType, int>;

// The buy-buff dialog above the slots: what it was asked to show, one line each.
class DialogRecord : public engine::Component, public BuyBuffDialog {
public:
    // Records only the buff's name and keeps the buy callback, so that a test can run it later in
    // place of the player's press on the buy button.
    void ShowBuyBuffPanel(const std::string& name, const std::string&, const std::string&,
                          std::function<void()> buy) override {
        shown.push_back("open " + name);
        onBuy = std::move(buy);
    }
    void CloseBuyBuffPanel() override { shown.push_back("close"); }
    // A miss other than NoVideo is recorded as "unpaid", so a further RewardMiss value would also
    // show up under that word.
    void ShowBuyBuffMiss(RewardMiss miss) override {
        shown.push_back(miss == RewardMiss::NoVideo ? "no video" : "unpaid");
    }
    std::vector<std::string> shown;
    std::function<void()> onBuy;
};

// Runs the real game manager, ad manager and ad network, with a recording dialog above the slots.
// These are singletons or static state, so the ad side is reset both before and after a test. The
// usual order is: set the tables, start the run, make the slots, activate some of them, then start
// capturing. Slots take their data from the buff table when they are bound, so the table has to be
// there first.
class BuffTest : public GameTestWorld {
protected:
    void SetUp() override {
        GameTestWorld::SetUp();
        engine::RewardedAdNetwork::Reset();
        ADSManager::ResetInstanceForTests();
        // Needed because some tests call TearDown and SetUp by hand within one fixture object,
        // where the member initializer does not run again; MakeSlots would otherwise go on using
        // the previous world's dialog.
        dialog = nullptr;
    }
    // Undoes SetUp in reverse order, with the world last.
    void TearDown() override {
        ADSManager::ResetInstanceForTests();
        engine::RewardedAdNetwork::Reset();
        GameTestWorld::TearDown();
    }

    // Looked up on each call instead of stored in the fixture, so no pointer is carried across a
    // TearDown and SetUp pair.
    static GameManager* gm() { return GameManager::Instance(); }

    // Slot objects as the buff bar holds them, under the buy-buff dialog, registered and bound
    // like the game screen does.
    std::vector<BuffSell*> MakeSlots(int count) {
        std::vector<BuffSell*> slots;
        // Created on first use, so further slots made in the same test share one dialog and one
        // record.
        if (!dialog) dialog = engine::GameObject::Create("Bar")->AddComponent<DialogRecord>();
        for (int i = 0; i < count; ++i) {
            engine::GameObject* slot = engine::GameObject::Create("Slot" + std::to_string(i));
            slot->transform()->SetParent(dialog->transform(), false);
            slot->AddComponent<engine::Button>();
            slots.push_back(slot->AddComponent<BuffSell>());
            gm()->AddBuffSlot(slot);
        }
        // Binds the whole registry, not just the new slots, and locks every slot that gets a row.
        // A test must therefore call Activate after MakeSlots, or the activation is lost.
        gm()->BindBuffSlots();
        return slots;
    }

    // The buff's rewarded video has paid out.
    static void Activate(BuffSell* slot, int uses) {
        // Writes the end state directly, without ads, tip or log line. The number of uses replaces
        // the count that binding took from the row.
        slot->lockState = LockState::Unlocked;
        slot->buffCount = uses;
    }

    // Every value event in the order sent, as (name, new value, delta).
    using ValueEvent = std::tuple<std::string, float, int>;
    // The four listeners append to one shared vector, so the order between different events is
    // kept as well. Each listener holds a shared_ptr to it, which keeps the vector alive for as
    // long as the listener exists. Clear the vector to start a new observation.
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
        // Repeats the steps of a commit in an order that matters: the streak is noted before it
        // changes, the record enters the history before the settle, and the card leaves the queue
        // before it goes back to the pool.
        GameManager* g = gm();
        // Fetched now because DequeueCard takes the card out of the queue, and it is still needed
        // afterwards for the pool.
        engine::GameObject* committed = g->cardQueue.front().get();
        g->ChangeEventCount(kind, false);
        EventRecord record(id, kind);
        // Read before UpdateRightStreak, so that an undo can restore the old streak; a streak
        // broken by a left answer could not be worked out afterwards.
        record.streakBefore = g->continuousRightCount;
        // 250 is the split line. A release exactly on it takes no side: no deltas, no change of
        // streak, and the record keeps its default side and change.
        if (releaseX != 250) {
            const CardFace face = CardFace::Of(kind, id);
            const auto& d = releaseX > 250 ? face.right : face.left;
            // The deltas are stored as land tax, health, subject, people, but health is applied
            // first; hence the index 1 before 0. The record below keeps the stored order.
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
        // Ticks the buffs, grants the side's buff or ending, and is given the split line along
        // with the release so that it can tell the side.
        g->SettleCard(id, kind, releaseX, 250);
    }

    // The kind belongs to the comparison because ids repeat between tables: a plain run has both a
    // random event 12 and a random ending 12.
    static Card Shown() { return {TopCard()->GetCardType(), TopCard()->CardId()}; }

    // A run whose stage 1 holds plenty of plain random events (ids 1 to 40).
    void StartPlainRun(std::vector<std::string> moreRandomRows = {}) {
        // Tests add rows of their own with ids from 80 upwards, clear of 1 to 40, and settle or
        // commit them by id. Ending 12 exists so that a row can point to it.
        for (int id = 1; id <= 40; ++id) moreRandomRows.push_back(TableLine(RandomEventLine{.id = id}));
        SetTable(&TableManager::ordinaryRandomEventTable, moreRandomRows);
        SetTable(&TableManager::ordinaryRandomEventEndingTable, {TableLine(StoryEndingLine{.id = 12})});
        BuildRunScene();
        StartRun();
    }

    // The ad network runs in `mode` and its first video has loaded (or failed to).
    static void StartAds(engine::AdsMode mode) {
        // The mode is set before the manager initialises the network, so it already governs the
        // first start and load. The two extra frames leave room for the result to arrive.
        engine::RewardedAdNetwork::SetMode(mode);
        ADSManager::Instance()->InitSystem();
        StepFrames(engine::RewardedAdNetwork::kStartFrames + engine::RewardedAdNetwork::kLoadFrames + 2);
    }
    // What a player does with a video that is showing: waits out its countdown and closes it.
    static void WatchAndClose() {
        // The countdown is turned into frames at 60 per second, with two more so that it has
        // surely run out before the button is pressed.
        StepFrames(static_cast<int>(engine::RewardedVideoAd::kVideoSeconds * 60) + 2);
        engine::GameObject* close = engine::GameObject::Find("RewardedAdOverlay/Panel/CloseButton");
        // A failed ASSERT in a helper returns from the helper only; the calling test goes on,
        // already marked as failed.
        ASSERT_NE(close, nullptr) << "no video is showing";
        close->GetComponent<engine::Button>()->Press();
    }

    // Null until MakeSlots is called; the object belongs to the scene.
    DialogRecord* dialog = nullptr;
};

// Thirteen objects are offered, and the first of them three times in all. The repeats must not use
// up places, and the thirteenth is left out.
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

// Binding goes by position in the table, not by id, which is why the ids 6, 3, 9 are out of order.
TEST_F(BuffTest, BindBuffSlots_BindsEntryIToBuffRowIAndLeavesLaterEntriesAlone) {
    SetTable(&TableManager::buffTable,
             {TableLine(BuffLine{.id = 6, .count = 2}), TableLine(BuffLine{.id = 3, .count = 4}),
              TableLine(BuffLine{.id = 9, .count = 1})});
    std::vector<BuffSell*> slots = MakeSlots(12);
    // MakeSlots has bound the slots once already. Slot 1 is now unlocked with 1 use, and binding
    // again must bring it back to locked with the row's 4 uses.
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

// Two slots for three rows: the first two rows are bound, the third finds no slot, and the surplus
// gives one error line naming the table.
TEST_F(BuffTest, BindBuffSlots_WithMoreRowsThanSlotsBindsEverySlotAndSaysSo) {
    SetTable(&TableManager::buffTable,
             {TableLine(BuffLine{.id = 1}), TableLine(BuffLine{.id = 2}), TableLine(BuffLine{.id = 3})});
    std::vector<BuffSell*> slots = MakeSlots(2);
    EXPECT_EQ(slots[1]->buffData->id, 2);
    const auto errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Buff.CSV"), std::string::npos) << errors[0];
}

// With 2 uses the first settle leaves 1 and the second leaves 0, both applying the row. The third
// finds 0, applies nothing and locks the slot.
TEST_F(BuffTest, Tick_AnActiveSlotActsOnItsNextUsesSettlesThenLocksWithoutActing) {
    SetTable(&TableManager::buffTable,
             {TableLine(BuffLine{.id = 4, .landTax = -2, .health = 3, .subject = 0, .people = 1, .count = 2})});
    StartPlainRun();
    std::vector<BuffSell*> slots = MakeSlots(2);
    Activate(slots[0], 2);
    // Capturing starts after the run has begun, so value events from its start do not mix with
    // those of the tick.
    auto values = CaptureValues();
    engine::Debug::ClearLines();

    // A settle without a card: it has no side and no event, and still uses up one use of the buff.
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
    // The last use has been spent, but the slot stays unlocked until the next settle finds nothing
    // left.
    EXPECT_EQ(slots[0]->lockState, LockState::Unlocked);

    values->clear();
    gm()->SettleCard(5, CardType::普通随机, -300, 250);
    EXPECT_TRUE(values->empty());
    EXPECT_EQ(slots[0]->lockState, LockState::None);
    // Two ticks from 50: land tax 50 - 2 * 2 = 46, health 50 + 2 * 3 = 56, people 50 + 2 * 1 = 52.
    EXPECT_EQ(std::make_tuple(gm()->landTax, gm()->health, gm()->people), std::make_tuple(46, 56, 52));
}

// An ending, no card and a plain event are settled in turn. Health goes from 50 to 53, and the
// uses fall from 9 to 6.
TEST_F(BuffTest, Tick_RunsOnEveryKindOfSettleAndPassesOverUnboundEntries) {
    SetTable(&TableManager::buffTable, {TableLine(BuffLine{.id = 4, .health = 1, .count = 9})});
    StartPlainRun();
    std::vector<BuffSell*> slots = MakeSlots(3);
    Activate(slots[0], 9);
    // The table has one row, so only slot 0 is bound. Being unlocked with uses left is not enough
    // for a slot to be ticked.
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
    // The run ends with 4 of the 5 uses left, so the buff would go on acting if its slot stayed
    // unlocked.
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

// Each side of event 90 names a different buff, so the name the dialog shows tells which side was
// taken. StartAds is not called, which keeps the slots locked however often a buff is granted.
TEST_F(BuffTest, RewardBuff_TheSidesBuffAsksForItsVideoWhileItsSlotIsLockedAndNotWhileActive) {
    SetTable(&TableManager::buffTable, {TableLine(BuffLine{.id = 5, .count = 100, .name = "五"}),
                                        TableLine(BuffLine{.id = 6, .count = 100, .name = "六"})});
    StartPlainRun({TableLine(RandomEventLine{.id = 90,
                                             .rightEndingId = 12,
                                             .rightBuffId = 5,
                                             .leftEndingId = 12,
                                             .leftBuffId = 6,
                                             .buffChance = 100,
                                             .course = 3})});
    std::vector<BuffSell*> slots = MakeSlots(2);
    auto tips = Capture<int>(EventName::OpenBuffTipPanel);

    // No video is ever ready here: each grant asks the network for one (a load), claims
    // nothing, and the buy-buff panel opens on the granted buff saying that no video is ready.
    struct Asked {
        int requests = 0;
        std::vector<std::string> shown;
    };
    // Settles the same event several times and returns what that caused: the loads requested
    // meanwhile, as a difference of the network's running count, and the dialog lines since the
    // start of this call.
    auto settle = [&](float releaseX, int times) {
        dialog->shown.clear();
        const int before = engine::RewardedAdNetwork::LoadCount();
        for (int i = 0; i < times; ++i) gm()->SettleCard(90, CardType::普通随机, releaseX, 250);
        return Asked{engine::RewardedAdNetwork::LoadCount() - before, dialog->shown};
    };
    // The expected dialog lines, one "open" and one "no video" per request. Built from the
    // requests actually counted, they fit whatever the random draws gave.
    auto told = [](const std::string& name, int times) {
        std::vector<std::string> lines;
        for (int i = 0; i < times; ++i) lines.insert(lines.end(), {"open " + name, "no video"});
        return lines;
    };

    // buffChance 100 grants with chance 99 in 100.
    Asked right = settle(300, 20);
    // About 20 grants are expected from 20 settles at 99 in 100; two missed draws are tolerated.
    EXPECT_GE(right.requests, 18);
    EXPECT_EQ(right.shown, told("五", right.requests));
    Asked left = settle(-300, 20);
    EXPECT_GE(left.requests, 18);
    EXPECT_EQ(left.shown, told("六", left.requests));
    EXPECT_EQ(settle(250, 20).requests, 0) << "no side, no buff";
    EXPECT_TRUE(tips->empty()) << "no tip for a buff that did not come";
    EXPECT_EQ(std::make_tuple(slots[0]->lockState, slots[1]->lockState),
              std::make_tuple(LockState::None, LockState::None));

    // 100 uses outlast the 20 settles that follow. With fewer than 20 the slot would run out on
    // the way, lock itself and be offered again.
    Activate(slots[0], 100);
    EXPECT_EQ(settle(300, 20).requests, 0) << "an active slot is not offered again";
}

// The draw must be strictly below the chance. With chance 50 the draws 1 to 49 grant; with chance
// 1 even the lowest draw does not, since 1 is not below 1, and chance 0 is the same.
TEST_F(BuffTest, RewardBuff_IsGrantedWhenTheDrawFromOneToOneHundredIsBelowTheChance) {
    SetTable(&TableManager::buffTable, {TableLine(BuffLine{.id = 3})});
    StartPlainRun(
        {TableLine(RandomEventLine{.id = 91, .leftEndingId = 12, .leftBuffId = 3, .buffChance = 50, .course = 3}),
         TableLine(RandomEventLine{.id = 92, .leftEndingId = 12, .leftBuffId = 3, .buffChance = 1, .course = 3}),
         TableLine(RandomEventLine{.id = 93, .leftEndingId = 12, .leftBuffId = 3, .buffChance = 0, .course = 3})});
    MakeSlots(1);
    // Each grant asks the network for the slot's video (no video is ready, so the slot stays
    // locked and can be granted again).
    auto granted = [&](int id, int times) {
        // Counted by ad loads, since a grant without a ready video leaves no trace on the slot
        // itself.
        const int before = engine::RewardedAdNetwork::LoadCount();
        for (int i = 0; i < times; ++i) gm()->SettleCard(id, CardType::普通随机, -300, 250);
        return engine::RewardedAdNetwork::LoadCount() - before;
    };
    // 49 of the 100 draws are below 50: about 490 of 1000, give or take four standard deviations.
    const int half = granted(91, 1000);
    EXPECT_GT(half, 430);
    EXPECT_LT(half, 550);
    EXPECT_EQ(granted(92, 300), 0);
    EXPECT_EQ(granted(93, 300), 0);
}

// Goes through the ways a rewarded video can end. The granted slot must hold the buff, and the tip
// be sent, only in the paid case; otherwise the dialog opens on the buff with the reason.
TEST_F(BuffTest, RewardBuff_TheTipAnnouncesTheBuffOnlyOnceTheSlotHoldsIt) {
    using engine::AdsMode;
    struct Case {
        AdsMode mode;
        bool watched; // a video showed and was closed
        bool holds;
        std::vector<std::string> shown;
    } cases[] = {
        {AdsMode::Ok, true, true, {"close"}},
        {AdsMode::Skip, true, false, {"open 七", "unpaid"}},
        {AdsMode::InvalidReward, true, false, {"open 七", "unpaid"}},
        {AdsMode::LoadFail, false, false, {"open 七", "no video"}},
        {AdsMode::InitFail, false, false, {"open 七", "no video"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::CommandLine::AdsModeName(c.mode));
        // Gives every case a fresh world. GoogleTest's own SetUp has already run before the first
        // case, and its TearDown closes the last one.
        TearDown();
        SetUp();
        SetTable(&TableManager::buffTable, {TableLine(BuffLine{.id = 7, .count = 3, .name = "七"})});
        // With chance 101 every draw from 1 to 100 is below it, so the grant is certain and the
        // test does not depend on chance.
        StartPlainRun({TableLine(RandomEventLine{.id = 94, .rightBuffId = 7, .buffChance = 101, .course = 3})});
        BuffSell* slot = MakeSlots(1)[0];
        StartAds(c.mode);
        auto tips = Capture<int>(EventName::OpenBuffTipPanel);

        gm()->SettleCard(94, CardType::普通随机, 300, 250);
        EXPECT_TRUE(tips->empty()) << "the tip waits for the video";
        if (c.watched) WatchAndClose();
        // Lets the result of the closed video, or of the failed request, reach the slot before it
        // is checked.
        StepFrames(2);

        EXPECT_EQ(slot->lockState, c.holds ? LockState::Unlocked : LockState::None);
        // The tip event carries the buff's id, 7.
        EXPECT_EQ(*tips, c.holds ? std::vector<std::tuple<int>>{{7}} : std::vector<std::tuple<int>>{});
        EXPECT_EQ(dialog->shown, c.shown);
        // The log line gives the row's 3 uses, so it appears only when the slot was really filled.
        EXPECT_EQ(CountLogged("buff的次数有3次！！！！！！！！！！！"), c.holds ? 1 : 0);
    }
}

// The same ad outcomes as for a granted buff, but started by the player. The slot's click opens
// the panel first; a purchase that fails opens it once more with the reason, so "open" stands
// there twice.
TEST_F(BuffTest, ABuffPurchaseThatBringsNothingSaysWhyOnThePanelAndClaimsNothing) {
    using engine::AdsMode;
    struct Case {
        AdsMode mode;
        bool watched;
        std::vector<std::string> shown; // after the slot's click
    } cases[] = {
        {AdsMode::Ok, true, {"open 七", "close"}},
        {AdsMode::Skip, true, {"open 七", "open 七", "unpaid"}},
        {AdsMode::InvalidReward, true, {"open 七", "open 七", "unpaid"}},
        {AdsMode::LoadFail, false, {"open 七", "open 七", "no video"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::CommandLine::AdsModeName(c.mode));
        TearDown();
        SetUp();
        SetTable(&TableManager::buffTable, {TableLine(BuffLine{.id = 7, .count = 3, .name = "七"})});
        StartPlainRun();
        BuffSell* slot = MakeSlots(1)[0];
        StartAds(c.mode);
        auto tips = Capture<int>(EventName::OpenBuffTipPanel);

        slot->gameObject()->GetComponent<engine::Button>()->Press();
        // Calling an empty std::function throws, so the test stops here if the click did not reach
        // the dialog.
        ASSERT_TRUE(dialog->onBuy);
        dialog->onBuy();
        if (c.watched) WatchAndClose();
        StepFrames(2);

        EXPECT_EQ(slot->IsUnlock(), c.mode == AdsMode::Ok);
        EXPECT_EQ(dialog->shown, c.shown);
        EXPECT_TRUE(tips->empty()) << "a bought buff opens no tip";
    }
}

// The right answer takes land tax from 50 to 45 and subject from 50 to 60. The undo sends +5 and
// -10, and nothing for health and people, whose deltas are 0. The left side's 7 would show up if
// the wrong side were taken back.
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
    // Makes sure that another card has come up, or the check for card 80 after the undo would
    // prove nothing.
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

// The undo works backwards through the history. The streak starts at 2, becomes 3 with the right
// answer and 0 with the left one; the two undos restore 3 and then 2 from the records.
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

// The right answer leads to ending 12, which lies on top when the undo comes. The undo must put
// event 83 in its place and give back the 2 health.
TEST_F(BuffTest, BackLastChoice_ReplacesAnEndingOnTopByTheLastCommittedEvent) {
    StartPlainRun({TableLine(RandomEventLine{.id = 83, .rightEndingId = 12, .rightHealth = -2, .course = 3})});
    Commit(83, CardType::普通随机, 300);
    ASSERT_EQ(Shown(), Card(CardType::随机结局, 12));

    gm()->BackLastChoice();
    EXPECT_EQ(Shown(), Card(CardType::普通随机, 83));
    EXPECT_EQ(gm()->health, 50);
}

// Both sides carry +8 health, so whichever side the undo wrongly took back would send a value
// event.
TEST_F(BuffTest, BackLastChoice_OfAnAnswerOnTheSplitLineOnlyCountsOffAndShows) {
    StartPlainRun({TableLine(RandomEventLine{.id = 84, .rightHealth = 8, .leftHealth = 8, .course = 3})});
    gm()->continuousRightCount = 3;
    // Released exactly on the split line, so the commit counts the event but leaves the values and
    // the streak of 3 alone.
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
    // 50 - 1 from the left side. Taking back the right side's +4 instead would end at 45, not at
    // 50.
    ASSERT_EQ(gm()->landTax, 49);
    gm()->BackLastChoice();
    EXPECT_EQ(gm()->landTax, 50);
}

// Not even the event count is sent again: an undo with no record leaves the top card and the
// listeners alone.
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
