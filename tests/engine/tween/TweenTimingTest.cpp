/*
 * Steps tweens with fixed frame lengths and checks the exact values they write, when they complete
 * and when they leave the manager. The tests make a tween on a local variable, advance time with
 * Frames or Run, and compare the variable with a value worked out by hand. Linear ease is set
 * where a value midway is checked, so that progress is simply elapsed time over duration. A
 * default frame is 0.125 s, which binary floating point holds exactly, so ends and delays can fall
 * exactly on a frame.
 */
#include "TweenFixture.h"

#include "engine/scene/Color.h"
#include "engine/scene/Quaternion.h"
#include "engine/scene/Vector3.h"

using namespace engine;

TEST_F(TweenTest, TweenReachesItsEndExactlyAndCompletesOnceThenEnds) {
    float v = 10.0f;
    int completes = 0, kills = 0;
    Tween t =
        TweenValue(v, 30.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    EXPECT_TRUE(t.IsActive());
    // 0.375 of 0.5 s is three quarters of the way: 10 + 0.75 * 20 = 25.
    Frames(3); // 0.375 s
    EXPECT_FLOAT_EQ(v, 25.0f);
    EXPECT_EQ(completes, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(v, 30.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(t.IsActive());
    // Frames after the end must neither complete the tween again nor find it still in the manager.
    Frames(4);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenTest, FramesOfAThirtiethAddUpToTheEndWithoutOvershootOrShortfall) {
    // 30 frames of float(1/30) do not sum to exactly 1; the tween must still end on frame 30.
    float v = 0.0f;
    bool done = false;
    TweenValue(v, 1.0f, 1.0f).OnComplete([&] { done = true; });
    // The ease is left at its default, so before the end only the bound v < 1 is checked, not a
    // value.
    Frames(29, 1.0 / 30.0);
    EXPECT_FALSE(done);
    EXPECT_LT(v, 1.0f);
    Frames(1, 1.0 / 30.0);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(v, 1.0f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenStartsNotWhenItIsMade) {
    float v = 0.0f;
    TweenValue(v, 100.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(2); // 0.25 s: still waiting
    EXPECT_FLOAT_EQ(v, 0.0f);
    v = 50.0f; // changed by someone else before the tween starts
    Frames(2); // 0.5 s: the delay is over exactly now; the tween starts from 50
    EXPECT_FLOAT_EQ(v, 50.0f);
    Frames(4); // 0.5 s into the tween
    EXPECT_FLOAT_EQ(v, 75.0f);
}

TEST_F(TweenTest, DelayPassesPartOfAFrameOnToTheTween) {
    float v = 0.0f;
    TweenValue(v, 100.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.2f);
    // The 0.3 s left after the delay gives 0.3 * 100 = 30; dropping the rest of the frame would
    // leave v at 0.
    Frames(1, 0.5); // 0.2 s of delay, 0.3 s of tween
    EXPECT_NEAR(v, 30.0f, 1e-4f);
}

TEST_F(TweenTest, ATweenMadeBeforeTheFrameTakesThatWholeFrame) {
    float v = 0.0f;
    TweenValue(v, 100.0f, 1.0f).SetEase(Ease::Linear);
    EXPECT_FLOAT_EQ(v, 0.0f); // nothing happens at creation
    Frames(1);
    EXPECT_FLOAT_EQ(v, 12.5f);
}

TEST_F(TweenTest, ZeroLengthTweenWritesItsEndAtItsFirstStepAndCompletes) {
    float v = 3.0f;
    bool done = false;
    Tween t = TweenValue(v, 9.0f, 0.0f).OnComplete([&] { done = true; });
    EXPECT_FLOAT_EQ(v, 3.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(v, 9.0f);
    EXPECT_TRUE(done);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, LaterTweenOfTheSamePropertyStartsFromWhatTheEarlierOneWroteInTheSameFrame) {
    // A snap and a turn back, made together: the snap ends first and the second starts from it.
    float v = 0.0f;
    TweenValue(v, 180.0f, 0.0f);
    // Depends on tweens stepping in the order they were made. The snap writes 180, then this one
    // reads 180 as its start and takes the same 0.125 s frame, a quarter of its length: 180 - 45 =
    // 135.
    TweenValue(v, 0.0f, 0.5f).SetEase(Ease::Linear);
    Frames(1);
    EXPECT_FLOAT_EQ(v, 135.0f);
    Frames(3);
    EXPECT_FLOAT_EQ(v, 0.0f);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetAndFromRunsFromTheGivenValueToThePresentOne) {
    float a = 10.0f;
    // The end becomes 10 + 5 = 15, so after a quarter of the time a is 10 + 1.25.
    TweenValue(a, 5.0f, 1.0f).SetRelative().SetEase(Ease::Linear);
    float b = 10.0f;
    // Runs from 50 down to the 10 that b holds, so a quarter of the way is 50 - 10 = 40.
    TweenValue(b, 50.0f, 1.0f).From().SetEase(Ease::Linear);
    Frames(2);
    EXPECT_FLOAT_EQ(a, 11.25f);
    EXPECT_FLOAT_EQ(b, 40.0f);
    Run(0.75);
    EXPECT_FLOAT_EQ(a, 15.0f);
    EXPECT_FLOAT_EQ(b, 10.0f);
}

TEST_F(TweenTest, ValuesOfEveryKindInterpolate) {
    int i = 0;
    Vector2 v2{0, 0};
    Vector3 v3{0, 0, 0};
    Color c{0, 0, 0, 0};
    Quaternion q = Quaternion::Identity();
    Tweens::To<int>([&] { return i; }, [&](int x) { i = x; }, 10, 1.0f).SetEase(Ease::Linear);
    // The type is spelled out because a braced end value gives the compiler nothing to deduce it
    // from.
    Tweens::To<Vector2>([&] { return v2; }, [&](Vector2 x) { v2 = x; }, {4, -8}, 1.0f).SetEase(Ease::Linear);
    Tweens::To<Vector3>([&] { return v3; }, [&](Vector3 x) { v3 = x; }, {4, 8, 12}, 1.0f).SetEase(Ease::Linear);
    Tweens::To<Color>([&] { return c; }, [&](Color x) { c = x; }, {1, 0.5f, 0, 1}, 1.0f).SetEase(Ease::Linear);
    Tweens::To<Quaternion>([&] { return q; }, [&](Quaternion x) { q = x; }, Quaternion::Euler(0, 0, 90), 1.0f)
        .SetEase(Ease::Linear);
    Frames(2); // a quarter
    EXPECT_EQ(i, 3); // 2.5 rounds away from zero
    EXPECT_EQ(v2, (Vector2{1, -2}));
    EXPECT_EQ(v3, (Vector3{1, 2, 3}));
    EXPECT_EQ(c, (Color{0.25f, 0.125f, 0, 0.25f}));
    // Compared by the angle between the rotations, a quarter of 90 degrees being 22.5.
    EXPECT_NEAR(Quaternion::Angle(q, Quaternion::Euler(0, 0, 22.5f)), 0.0f, 0.05f);
}

TEST_F(TweenTest, SnappingRoundsWrittenValues) {
    Vector3 p{0, 0, 0};
    Tweens::To<Vector3>([&] { return p; }, [&](Vector3 x) { p = x; }, {10, 10, 10}, 1.0f)
        .SetEase(Ease::Linear)
        .SetSnapping();
    Frames(1); // 1.25 each
    EXPECT_EQ(p, (Vector3{1, 1, 1}));
}

TEST_F(TweenTest, GenericTweenWithGetterAndSetterIsDeducedFromItsEndValue) {
    float v = 1.0f;
    // The end value 3.0f makes this a float tween without naming the type.
    Tween t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 3.0f, 1.0f);
    Run(1.0);
    EXPECT_FLOAT_EQ(v, 3.0f);
    EXPECT_FALSE(t.IsActive());
}
