/*
 * Checks the easing curves from two sides. One table of reference values is compared first with
 * direct calls to Evaluate and then with values written by running tweens, so a fault in the curve
 * and a fault in the tween's clock show up in different tests. The remaining tests pin down which
 * ease applies when none is set, and how a sequence's ease acts on the time that its inner tweens
 * receive.
 */
#include "TweenFixture.h"

#include "engine/tween/EaseFunctions.h"

#include <array>
#include <cmath>

using namespace engine;

namespace {

struct EaseCase {
    Ease ease;
    std::array<float, 3> at; // the curve at t = 0.25, 0.5 and 0.8
};

// Reference values of the usual easing curves (Back overshoot 1.70158, Elastic period 0.3 and
// 0.45 for in-out, Bounce in four arcs of 7.5625 t^2), worked out apart from the engine.
const EaseCase kCases[] = {
    {Ease::Linear, {0.25f, 0.5f, 0.8f}},
    {Ease::InSine, {0.07612047f, 0.2928932f, 0.690983f}},
    {Ease::OutSine, {0.3826834f, 0.7071068f, 0.9510565f}},
    {Ease::InOutSine, {0.1464466f, 0.5f, 0.9045085f}},
    {Ease::InQuad, {0.0625f, 0.25f, 0.64f}},
    {Ease::OutQuad, {0.4375f, 0.75f, 0.96f}},
    {Ease::InOutQuad, {0.125f, 0.5f, 0.92f}},
    {Ease::InCubic, {0.015625f, 0.125f, 0.512f}},
    {Ease::OutCubic, {0.578125f, 0.875f, 0.992f}},
    {Ease::InOutCubic, {0.0625f, 0.5f, 0.968f}},
    {Ease::InQuart, {0.00390625f, 0.0625f, 0.4096f}},
    {Ease::OutQuart, {0.6835938f, 0.9375f, 0.9984f}},
    {Ease::InOutQuart, {0.03125f, 0.5f, 0.9872f}},
    {Ease::InQuint, {0.0009765625f, 0.03125f, 0.32768f}},
    {Ease::OutQuint, {0.7626953f, 0.96875f, 0.99968f}},
    {Ease::InOutQuint, {0.015625f, 0.5f, 0.99488f}},
    {Ease::InExpo, {0.005524272f, 0.03125f, 0.25f}},
    {Ease::OutExpo, {0.8232233f, 0.96875f, 0.9960938f}},
    {Ease::InOutExpo, {0.015625f, 0.5f, 0.9921875f}},
    {Ease::InCirc, {0.03175416f, 0.1339746f, 0.4f}},
    {Ease::OutCirc, {0.6614378f, 0.8660254f, 0.9797959f}},
    {Ease::InOutCirc, {0.0669873f, 0.5f, 0.9582576f}},
    {Ease::InBack, {-0.06413656f, -0.0876975f, 0.2941978f}},
    {Ease::OutBack, {0.8174097f, 1.087697f, 1.046451f}},
    {Ease::InOutBack, {-0.09968184f, 0.5f, 1.092556f}},
    {Ease::InElastic, {-0.005524272f, -0.015625f, -0.125f}},
    {Ease::OutElastic, {0.9116117f, 1.015625f, 1.001953f}},
    {Ease::InOutElastic, {0.01196944f, 0.5f, 1.003906f}},
    {Ease::InBounce, {0.02734375f, 0.234375f, 0.6975f}},
    {Ease::OutBounce, {0.4726562f, 0.765625f, 0.94f}},
    {Ease::InOutBounce, {0.1171875f, 0.5f, 0.88625f}},
};

} // namespace

TEST(EaseFunctions, EveryCurveMatchesItsReferenceValuesAndEndsAtZeroAndOne) {
    // An ease added before Count without a row in the table stops the build here.
    static_assert(std::size(kCases) == static_cast<size_t>(Ease::Count), "one case per ease");
    const float ts[3] = {0.25f, 0.5f, 0.8f};
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(EaseFunctions::Name(c.ease));
        EXPECT_NEAR(EaseFunctions::Evaluate(c.ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(EaseFunctions::Evaluate(c.ease, 1.0f), 1.0f, 1e-6f);
        // The tolerance leaves room for the rounding of the table, whose entries carry about seven
        // digits.
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(EaseFunctions::Evaluate(c.ease, ts[i]), c.at[i], 2e-6f) << "t=" << ts[i];
    }
}

TEST_F(TweenTest, TweenValueAtKnownTimesFollowsItsEase) {
    // 0 -> 200 over 2 s: the value is 200 * curve(elapsed / 2) after each frame.
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(EaseFunctions::Name(c.ease));
        float v = 0.0f;
        // The setter writes through a reference to v, so the tween has to end inside this pass of
        // the loop. The four frames below add up to its full 2 s.
        TweenValue(v, 200.0f, 2.0f).SetEase(c.ease);
        Frames(1, 0.5); // t = 0.25
        // An error in the curve is multiplied by 200 here, hence a wider tolerance than in the
        // direct test.
        EXPECT_NEAR(v, 200.0f * c.at[0], 2e-3f);
        Frames(1, 0.5); // t = 0.5
        EXPECT_NEAR(v, 200.0f * c.at[1], 2e-3f);
        Frames(1, 0.6); // t = 0.8
        EXPECT_NEAR(v, 200.0f * c.at[2], 2e-3f);
        Frames(1, 0.4); // t = 1
        EXPECT_FLOAT_EQ(v, 200.0f);
    }
}

TEST_F(TweenTest, DefaultEaseOfATweenIsOutQuadAndOfASequenceLinear) {
    float v = 0.0f;
    TweenValue(v, 100.0f, 1.0f);
    Frames(1, 0.25);
    EXPECT_FLOAT_EQ(v, 43.75f); // 100 * (1 - 0.75^2)

    // A sequence's own time line runs straight; the tween inside still eases out.
    float w = 0.0f;
    Sequence s = Tweens::Sequence();
    // With a linear tween inside, w shows the sequence's ease alone. At a quarter of the way it is
    // 25, where an out-quad time line would give 43.75.
    s.Append(TweenValue(w, 100.0f, 1.0f).SetEase(Ease::Linear));
    Frames(1, 0.25);
    EXPECT_FLOAT_EQ(w, 25.0f);
}

TEST_F(TweenTest, SequenceEaseBendsItsTimeLine) {
    float v = 0.0f;
    Sequence s = Tweens::Sequence();
    // The SetEase inside the parentheses belongs to the tween, the one after them to the sequence.
    // Halfway through, in-quad turns 0.5 into 0.5 * 0.5 = 0.25, and the linear tween gives 25 for
    // that.
    s.Append(TweenValue(v, 100.0f, 1.0f).SetEase(Ease::Linear)).SetEase(Ease::InQuad);
    Frames(1, 0.5);
    EXPECT_FLOAT_EQ(v, 25.0f);
}
