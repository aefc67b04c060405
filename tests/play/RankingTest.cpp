/*
 * Checks GetRankingList and RandomChineseName through GameManager. The player's score comes from
 * the achievement book that Books fills, at five points for each met entry, while the rivals live
 * in rinkingBaseDatas, where their raised scores carry over from one call to the next.
 */
#include "support/GameTestWorld.h"

#include "play/GameManager.h"
#include "engine/base/Utf8.h"

namespace {

class RankingTest : public GameTestWorld {
protected:
    // Books of `size` achievement entries, the first `met` of them unlocked (half viewed).
    static void Books(int size, int met) {
        auto& book = GameManager::Instance()->i_Book_Achievements;
        book.clear();
        for (int i = 0; i < size; ++i) {
            AchievementBookData entry;
            // Even entries get Unlocked and odd ones Waiting, so the expected scores hold only if
            // both states count as met.
            entry.lockState = i < met ? (i % 2 ? LockState::Waiting : LockState::Unlocked) : LockState::None;
            book.push_back(entry);
        }
    }
};

TEST_F(RankingTest, WithoutRivalsThePlayerStandsAloneScoredFromTheMetEntries) {
    Books(40, 12);
    auto list = GameManager::Instance()->GetRankingList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, "吾");
    // 12 met entries give 12 * 5 = 60; the other 28 add nothing.
    EXPECT_EQ(list[0].score, 60);
    Books(40, 0);
    EXPECT_EQ(GameManager::Instance()->GetRankingList()[0].score, 0);
}

TEST_F(RankingTest, RivalsRiseByFiveToTwentyButNeverPastTheCapAndComeSortedHighestFirst) {
    Books(20, 4); // cap 100, player 20
    GameManager* gm = GameManager::Instance();
    gm->rinkingBaseDatas = {{95, "近者"}, {150, "高者"}, {10, "低者"}};
    for (int round = 0; round < 50; ++round) {
        auto list = gm->GetRankingList();
        ASSERT_EQ(list.size(), 4u);
        for (size_t i = 1; i < list.size(); ++i) EXPECT_GE(list[i - 1].score, list[i].score);
        // Rivals are read by index in every round, so the call must sort the list it returns and
        // leave rinkingBaseDatas in its own order.
        EXPECT_TRUE(gm->rinkingBaseDatas[0].score == 95 || gm->rinkingBaseDatas[0].score == 100);
        EXPECT_EQ(gm->rinkingBaseDatas[1].score, 150); // above the cap: never raised, never lowered
        EXPECT_LE(gm->rinkingBaseDatas[2].score, 100);
        EXPECT_EQ(gm->rinkingBaseDatas[2].score % 5, 0);
    }
    // Fifty rounds of one to four steps reach the cap.
    EXPECT_EQ(gm->rinkingBaseDatas[2].score, 100);
}

TEST_F(RankingTest, RandomNamesHaveThreeCharactersAndNeverTheLastSurname) {
    for (int i = 0; i < 3000; ++i) {
        auto chars = engine::Utf8::Split(GameManager::RandomChineseName());
        ASSERT_EQ(chars.size(), 3u);
        EXPECT_NE(chars[0], "敬");
        // size() counts bytes here, and such a character takes three in UTF-8.
        for (const auto& c : chars) EXPECT_EQ(c.size(), 3u); // one CJK character each
    }
}

} // namespace
