/*
 * Starts a run whose random event table holds one row and checks that its card comes up on top.
 */
#include <gtest/gtest.h>

#include "support/GameTestWorld.h"
#include "support/TableLines.h"
#include "core/EventName.h"
#include "play/GameManager.h"
#include "play/UICard.h"

class Smoke : public GameTestWorld {};

TEST_F(Smoke, RunStarts) {
    SetTable(&TableManager::ordinaryRandomEventTable, {TableLine(RandomEventLine{.id = 7})});
    BuildRunScene();
    // Capturing begins before StartRun, so a title sent during the start is counted.
    auto titles = Capture<std::string>(EventName::OpenLevelTip);
    StartRun();
    ASSERT_NE(TopCard(), nullptr);
    EXPECT_EQ(TopCard()->CardId(), 7);
    StepFrames(2);
    EXPECT_EQ(titles->size(), 1u);
    for (auto& l : engine::Debug::Lines()) std::cout << l << "\n";
}
