#include "TweenFixture.h"

using namespace engine;

namespace {
struct LoopCase {
    const char* name;
    LoopType type;
    float at[6]; // after 0.5, 1.0, 1.5, 2.0, 2.5, 3.0 s of a 0 -> 10, 1 s, linear tween with 3 loops
};
const LoopCase kLoopCases[] = {
    {"restart", LoopType::Restart, {5, 0, 5, 0, 5, 10}},
    {"yoyo", LoopType::Yoyo, {5, 10, 5, 0, 5, 10}},
    {"incremental", LoopType::Incremental, {5, 10, 15, 20, 25, 30}},
};
} // namespace

TEST_F(TweenTest, LoopTypesRestartReverseOrAddOnEachLoop) {
    for (const LoopCase& c : kLoopCases) {
        SCOPED_TRACE(c.name);
        float v = 0.0f;
        int steps = 0, completes = 0;
        Tween t = TweenValue(v, 10.0f, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetLoops(3, c.type)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([&] { ++completes; });
        for (int i = 0; i < 6; ++i) {
            Frames(4); // 0.5 s
            EXPECT_FLOAT_EQ(v, c.at[i]) << "after " << (i + 1) * 0.5 << " s";
        }
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, YoyoPlaysTheEaseBackwardsOnTheReturnLoop) {
    // Out-quad forward: fast start. On the way back the curve is mirrored in time, so the
    // return leaves the end slowly: a quarter second back it is where the forward run was a
    // quarter second before its end.
    float v = 0.0f;
    TweenValue(v, 100.0f, 1.0f).SetLoops(2, LoopType::Yoyo);
    Frames(6); // 0.75 s forward
    float forwardAt075 = v;
    Frames(4); // 0.25 s back
    EXPECT_FLOAT_EQ(v, forwardAt075);
    Frames(6);
    EXPECT_FLOAT_EQ(v, 0.0f);
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    float v = 0.0f;
    bool done = false;
    Tween t =
        TweenValue(v, 1.0f, 0.25f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { done = true; });
    Run(50.0);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(done);
    EXPECT_EQ(t.CompletedLoops(), 200);
    t.Complete(); // cannot complete what has no end
    EXPECT_TRUE(t.IsActive());
    Frames(1);
    EXPECT_FLOAT_EQ(v, 0.5f);
}

TEST_F(TweenTest, EndlessIncrementalKeepsMovingOn) {
    float v = 0.0f;
    TweenValue(v, 2.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
    Run(10.5);
    EXPECT_FLOAT_EQ(v, 21.0f);
}

TEST_F(TweenTest, ALongFrameCrossingSeveralLoopsLandsOnTheRightValue) {
    float v = 0.0f;
    TweenValue(v, 10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(5, LoopType::Yoyo);
    Frames(1, 3.25); // into the fourth loop, which runs backwards
    EXPECT_FLOAT_EQ(v, 7.5f);
}
