/*
 * Runs the ready-made tweens for transforms and compares positions, scales and rotations partway
 * and at the end. Most tests use a child under a moved and scaled parent, so that mixing up world
 * and local space gives a different number. The rest animate rectangles or check that a missing
 * transform is refused.
 */
#include "TweenFixture.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Quaternion.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"

using namespace engine;

namespace {
// Compares the rotations themselves and not their Euler angles, because different angles can
// describe the same rotation: (0, -180, 0) and (0, 180, 0) are equal here.
void ExpectRotation(const Quaternion& q, Vector3 euler) {
    EXPECT_NEAR(Quaternion::Angle(q, Quaternion::Euler(euler)), 0.0f, 0.05f)
        << "expected euler " << euler.x << "," << euler.y << "," << euler.z;
}
} // namespace

class TransformTweensTest : public TweenTest {
protected:
    // The base set-up has to come first, before objects are created. With the parent at (100, 200,
    // 0) and scaled by 2, a world position is the parent's position plus twice the local one.
    void SetUp() override {
        TweenTest::SetUp();
        parent = GameObject::Create("Parent")->transform();
        parent->SetLocalPosition({100, 200, 0});
        parent->SetLocalScale({2, 2, 2});
        GameObject* child = GameObject::Create("Child");
        // With false the child keeps its local values, so it starts at local (0, 0, 0), which is
        // (100, 200, 0) in the world.
        child->transform()->SetParent(parent, false);
        t = child->transform();
    }
    Transform* parent = nullptr;
    Transform* t = nullptr;
};

TEST_F(TransformTweensTest, MoveTweensWorldPositionAndLocalMoveTheLocalOne) {
    TransformTweens::Move(t, {300, 200, 0}, 1.0f).SetEase(Ease::Linear);
    Run(0.5);
    ExpectVec(t->position(), {200, 200, 0});
    // World x 200 is 100 beyond the parent, and the parent's scale of 2 makes that 50 in local
    // units.
    ExpectVec(t->localPosition(), {50, 0, 0});
    Run(0.5);
    TransformTweens::LocalMove(t, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
    Run(0.5);
    ExpectVec(t->localPosition(), {50, 5, 0});
    ExpectVec(t->position(), {200, 210, 0});
}

TEST_F(TransformTweensTest, OneAxisMovesKeepTheOtherAxesAsTheyAreAtEachStep) {
    TransformTweens::LocalMoveX(t, 40.0f, 1.0f).SetEase(Ease::Linear);
    Run(0.5);
    // A tween that wrote back a whole position remembered from its start would undo this y and z.
    t->SetLocalPosition({t->localPosition().x, 7, 3}); // moved meanwhile by something else
    Run(0.5);
    ExpectVec(t->localPosition(), {40, 7, 3});
    // Two tweens work on the same local position at once, each on its own axis. The parent's move
    // alongside them must not show in the child's local values.
    TransformTweens::LocalMoveY(t, 17.0f, 0.5f).SetEase(Ease::Linear);
    TransformTweens::LocalMoveZ(t, 13.0f, 0.5f).SetEase(Ease::Linear);
    TransformTweens::MoveX(parent, 0.0f, 0.5f).SetEase(Ease::Linear);
    Run(0.5);
    ExpectVec(t->localPosition(), {40, 17, 13});
    EXPECT_NEAR(parent->position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(parent->position().y, 200.0f, 1e-3f);
}

TEST_F(TransformTweensTest, ScaleTweensTheLocalScale) {
    TransformTweens::Scale(t, {3, 5, 1}, 1.0f).SetEase(Ease::Linear);
    Run(0.5);
    ExpectVec(t->localScale(), {2, 3, 1});
    // The parent's scale of 2 doubles each axis.
    ExpectVec(t->lossyScale(), {4, 6, 2});
}

TEST_F(TransformTweensTest, RotateTakesTheShortWayOnEachAxis) {
    t->SetLocalEulerAngles({0, 350, 0});
    // From 350 to 10 is 20 degrees by way of 360, so the middle is 0; the long way round would
    // pass 180.
    TransformTweens::LocalRotate(t, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
    Run(0.5);
    ExpectRotation(t->localRotation(), {0, 0, 0});
    Run(0.5);
    ExpectRotation(t->localRotation(), {0, 10, 0});

    // Beyond 360: the whole way round, through 180.
    TransformTweens::LocalRotate(t, {0, 370, 0}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    // From 10 to 370 is a full turn that ends where it began, so only a look in the middle, at 10
    // + 180 = 190, tells it from no turn at all.
    Run(0.5);
    ExpectRotation(t->localRotation(), {0, 190, 0});
}

TEST_F(TransformTweensTest, FaceDownAndBackTurnsAboutTheVerticalAxis) {
    // Face down is a half turn about y; turning back to (0, 0, 0) passes edge-on at 90.
    TransformTweens::Rotate(t, {0, -180, 0}, 0.0f);
    Frames(1);
    ExpectRotation(t->rotation(), {0, 180, 0});
    TransformTweens::Rotate(t, {0, 0, 0}, 1.0f).SetEase(Ease::Linear);
    // Both ways round are equally long from a half turn. Expecting 90 and not 270 fixes the side
    // on which it turns back.
    Run(0.5);
    ExpectRotation(t->rotation(), {0, 90, 0});
}

TEST_F(TransformTweensTest, ZeroSecondRotateThenHalfSecondRotateJumpsAndTurnsBack) {
    // The state icon flip: both are started together; the instant one ends first.
    TransformTweens::Rotate(t, {0, 180, 0}, 0.0f);
    // The order of these two calls matters. This tween reads its start on its first step, after
    // the instant one has jumped to 180; a start read at creation would be 0, with nothing left to
    // turn.
    TransformTweens::Rotate(t, {0, 0, 0}, 0.5f).SetEase(Ease::Linear);
    Frames(1);
    // 0.125 s of 0.5 s is a quarter of the way back: 180 - 45 = 135.
    ExpectRotation(t->rotation(), {0, 135, 0});
    Frames(3);
    ExpectRotation(t->rotation(), {0, 0, 0});
}

TEST_F(TransformTweensTest, WorldRotateUnderARotatedParentReachesTheWorldAngles) {
    parent->SetLocalEulerAngles({0, 0, 30});
    TransformTweens::Rotate(t, {0, 0, 10}, 0.5f);
    Run(0.5);
    ExpectRotation(t->rotation(), {0, 0, 10});
    // The world angle of 10 less the parent's 30 leaves -20 for the child.
    ExpectRotation(t->localRotation(), {0, 0, -20});
}

TEST_F(TransformTweensTest, QuaternionRotateFollowsTheShorterArc) {
    // 270 degrees is the same rotation as -90, so the shorter arc has its middle at -45; the long
    // way would pass 135.
    TransformTweens::LocalRotateQuaternion(t, Quaternion::Euler(0, 0, 270), 1.0f).SetEase(Ease::Linear);
    Run(0.5);
    ExpectRotation(t->localRotation(), {0, 0, -45});
}

TEST_F(TweenTest, AnchoredPositionAndSizeDeltaOfARectangle) {
    GameObject* canvas = GameObject::Create("Canvas", GameObject::TransformKind::Rect);
    auto* canvasRect = static_cast<RectTransform*>(canvas->transform());
    canvasRect->SetSizeDelta({1080, 1920});
    GameObject* tip = GameObject::Create("Tip", GameObject::TransformKind::Rect);
    tip->transform()->SetParent(canvasRect, false);
    // The cast is valid only because the object was created with a Rect transform.
    auto* r = static_cast<RectTransform*>(tip->transform());
    r->SetAnchoredPosition({-431, 75});
    TransformTweens::AnchorPos(r, {-431, 90}, 1.0f);
    TransformTweens::SizeDelta(r, {200, 50}, 1.0f).SetEase(Ease::Linear);
    Run(0.5);
    // No ease is set on this one, so the default out-quad applies, which is 0.75 at half time.
    EXPECT_FLOAT_EQ(r->anchoredPosition().y, 75.0f + 15.0f * 0.75f);
    EXPECT_EQ(r->sizeDelta(), (Vector2{150, 75}));
    Run(0.5);
    EXPECT_EQ(r->anchoredPosition(), (Vector2{-431, 90}));
    // The last argument rounds x to whole units. A quarter of the way, -431 has become -323.25 and
    // is written as -323, while y, tweened without it, keeps its 67.5.
    TransformTweens::AnchorPosX(r, 0.0f, 0.5f, true).SetEase(Ease::Linear);
    TransformTweens::AnchorPosY(r, 0.0f, 0.5f).SetEase(Ease::Linear);
    Frames(1);
    EXPECT_EQ(r->anchoredPosition(), (Vector2{-323, 67.5f})); // -323.25 snapped
}

TEST_F(TweenTest, SwipeGuideHandTravelsToAndFroOneWayPerSecond) {
    GameObject* hand = GameObject::Create("Hand", GameObject::TransformKind::Rect);
    auto* r = static_cast<RectTransform*>(hand->transform());
    r->SetAnchoredPosition({-400, -400});
    TransformTweens::LocalMoveX(r, 400.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
    Run(1.0);
    EXPECT_FLOAT_EQ(r->localPosition().x, 400.0f);
    Run(1.0);
    EXPECT_FLOAT_EQ(r->localPosition().x, -400.0f);
    EXPECT_FLOAT_EQ(r->localPosition().y, -400.0f);
    // An endless tween has no end of its own; destroying its target must remove it by the next
    // frame.
    GameObject::Destroy(hand);
    Frames(1);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenTest, ShortcutOfANullTransformIsRefusedWithAnError) {
    Tween t = TransformTweens::Move(nullptr, {1, 1, 1}, 1.0f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Debug::ErrorCount(), 1);
    // Stops the test here when nothing was logged, since back() on an empty container is
    // undefined.
    ASSERT_FALSE(Debug::Lines().empty());
    EXPECT_NE(Debug::Lines().back().find("Move"), std::string::npos);
}
