#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/base/EventCenter.h"
#include "core/base/EventListener.h"
#include "core/save/LockState.h"
#include "tables/TableManager.h"

namespace engine {
class GameObject;
}
class UICard;

// A fresh game world for every test: an empty scene with its time at 0, new managers, all
// eleven tables present and empty, the debug log kept in memory (cleared, not echoed), the
// random source seeded with 1, and no root object. Tear-down leaves the same clean state behind.
//
//   class SettleTest : public GameTestWorld {};
//   TEST_F(SettleTest, ...) {
//       SetTable(&TableManager::ordinaryRandomEventTable, {TableLine(RandomEventLine{.id = 7})});
//       BuildRunScene();
//       auto counts = Capture<int>(EventName::UpdataEventCount);
//       StartRun();
//       EXPECT_EQ(TopCard()->CardId(), 7);
//   }
class GameTestWorld : public ::testing::Test {
public:
    // A table file: four header lines (never read), then the data lines, each ending in a line feed.
    static std::string TableText(const std::vector<std::string>& dataLines);
    // Forgets the scene, every manager, the tables, the loaded assets and the root.
    static void ResetWorld();

protected:
    void SetUp() override;
    void TearDown() override;

    static TableManager& Tables() { return *TableManager::Instance(); }
    // Replaces one table of the registry by one parsed from these data lines.
    template <class Table>
    static Table& SetTable(std::unique_ptr<Table> TableManager::*field, const std::vector<std::string>& dataLines) {
        auto table = std::make_unique<Table>();
        table->SetData(TableText(dataLines));
        Table& ref = *table;
        Tables().*field = std::move(table);
        return ref;
    }

    // The part of the game screen that a run needs, built without the screen's template: the
    // root "GameRoot" (it takes GameRoot::Instance but starts no boot) with
    // "UICamera/Canvas/GamePanel(Clone)/Panel/MiddFrame/CardList", the marker points
    // "MiddFrame/PointList/Right" at x 300 and ".../Left" at x -300, the overlay "Operation"
    // (inactive), a GamePanel registered with UIManager (its tips closed), and the card template
    // "Assets/HotUpDate/UI/Card.prefab" in the loader's cache, so that cards are dealt at once.
    // The swipe guide is switched off (isCoure_1 false); a test of the guide switches it on.
    void BuildRunScene();
    // What the game screen does when it is shown: InitCountSystem, then InitCardQueue.
    static void StartRun(int course = 1);
    // Runs frames of game time.
    static void StepFrames(int count, double dt = 1.0 / 60.0);
    // The UICard at the head of the card queue, or nullptr.
    static UICard* TopCard();
    engine::GameObject* cardList() const { return cardList_; }
    engine::GameObject* gamePanel() const { return gamePanel_; }

    // Records every trigger of the named event made with exactly these argument types.
    template <class... Args>
    std::shared_ptr<std::vector<std::tuple<Args...>>> Capture(const std::string& eventName) {
        auto seen = std::make_shared<std::vector<std::tuple<Args...>>>();
        EventCenter::Instance()->AddListener<Args...>(
            eventName,
            EventListener<Args...>::Of(seen.get(), 0, [seen](Args... args) { seen->emplace_back(args...); }));
        return seen;
    }

    // Sets the state of every entry of the six books (achievements, characters, the four ending
    // books): entry i of each book gets state(i).
    static void SetBookStates(const std::function<LockState(size_t index)>& state);

    // How many captured log lines are exactly `line`.
    static int CountLogged(const std::string& line);
    // The captured log lines that begin with "ERROR ".
    static std::vector<std::string> ErrorLines();

private:
    engine::GameObject* cardList_ = nullptr;
    engine::GameObject* gamePanel_ = nullptr;
};
