/*
 * Checks transform mathematics: changing parents with and without keeping the world placement,
 * anchored rectangles, sibling order, and conversion between Euler angles and quaternions. The
 * fixture sets up turned and scaled objects without parents, and each of its tests links them as
 * needed. Expected values are worked out by hand and compared with a tolerance where rotation
 * brings in rounding. The angle tests at the end use plain TEST, as they need no scene.
 */
#include "SceneFixture.h"

#include "engine/scene/Quaternion.h"
#include "engine/scene/RectTransform.h"

#include <cmath>
#include <random>

using namespace engine;

namespace {
float AngleBetween(const Quaternion& a, const Quaternion& b) { return Quaternion::Angle(a, b); }

RectTransform* MakeRect(const char* name, Vector2 size, Transform* parent = nullptr) {
    // The downcast holds because the object is created with the Rect kind; a plain object's
    // transform would make it invalid.
    auto* r = static_cast<RectTransform*>(GameObject::Create(name, GameObject::TransformKind::Rect)->transform());
    if (parent) r->SetParent(parent, false);
    r->SetSizeDelta(size);
    return r;
}
} // namespace

class TransformTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        a = GameObject::Create("A")->transform();
        a->SetLocalPosition({10, 20, 0});
        a->SetLocalEulerAngles({0, 0, 90});
        a->SetLocalScale({2, 2, 2});
        b = GameObject::Create("B")->transform();
        b->SetLocalPosition({-5, 0, 0});
        child = GameObject::Create("Child")->transform();
        child->SetLocalPosition({1, 0, 0});
        child->SetLocalEulerAngles({0, 0, 10});
        child->SetLocalScale({3, 3, 3});
    }
    Transform* a = nullptr;
    Transform* b = nullptr;
    Transform* child = nullptr;
};

TEST_F(TransformTest, SetParentKeepingWorldPlacementChangesTheLocalValues) {
    child->SetParent(a, true);
    ExpectVec(child->position(), {1, 0, 0});
    EXPECT_LT(AngleBetween(child->rotation(), Quaternion::Euler(0, 0, 10)), 0.05f);
    ExpectVec(child->lossyScale(), {3, 3, 3});
    // Locally: half the scale, rotated back by the parent's 90 degrees, and the offset
    // (1 - 10, 0 - 20) seen in the parent's turned and doubled frame.
    ExpectVec(child->localScale(), {1.5f, 1.5f, 1.5f});
    EXPECT_LT(AngleBetween(child->localRotation(), Quaternion::Euler(0, 0, -80)), 0.05f);
    // The offset is (-9, -20). Turning it back by 90 degrees gives (-20, 9), and halving for the
    // parent's scale gives (-10, 4.5).
    ExpectVec(child->localPosition(), {-10, 4.5f, 0});
    EXPECT_EQ(child->parent(), a);
    EXPECT_EQ(a->childCount(), 1);
}

TEST_F(TransformTest, SetParentWithoutKeepingWorldPlacementKeepsTheLocalValues) {
    // The local (1, 0, 0) is doubled to (2, 0, 0), turned by 90 degrees to (0, 2, 0) and moved by
    // (10, 20, 0), which gives (10, 22, 0) in the world. The angles add up to 100 and the scales
    // multiply to 6.
    child->SetParent(a, false);
    ExpectVec(child->localPosition(), {1, 0, 0});
    ExpectVec(child->localScale(), {3, 3, 3});
    // In the world: moved into the parent's frame.
    ExpectVec(child->position(), {10, 22, 0});
    EXPECT_LT(AngleBetween(child->rotation(), Quaternion::Euler(0, 0, 100)), 0.05f);
    ExpectVec(child->lossyScale(), {6, 6, 6});
    // And out to the top level again, keeping the world placement.
    child->SetParent(nullptr, true);
    ExpectVec(child->localPosition(), {10, 22, 0});
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(a->childCount(), 0);
}

TEST_F(TransformTest, ReparentingIntoItsOwnDescendantIsRefused) {
    child->SetParent(a, false);
    // Accepting this would close a loop in which each is the other's ancestor, and a walk up the
    // parents would not end. The refused call leaves both links as they were.
    a->SetParent(child, true);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(child->parent(), a);
}

TEST_F(TransformTest, RectTransformKeepsItsWorldPositionOrItsAnchoredPositionUnderASizedParent) {
    RectTransform* canvas = MakeRect("Canvas", {1080, 1920});
    // Centred at (540, 960) with size 1080 by 1920, the canvas has its lower-left corner at the
    // world origin, so the panel's anchored position equals its world position.
    canvas->SetLocalPosition({540, 960, 0});
    RectTransform* panel = MakeRect("Panel", {400, 200}, canvas);
    panel->SetAnchors({0, 0}, {0, 0}); // anchored to the canvas's lower-left corner
    panel->SetAnchoredPosition({100, 50});
    ExpectVec(panel->position(), {100, 50, 0});

    RectTransform* item = MakeRect("Item", {10, 10});
    item->SetLocalPosition({300, 400, 0});
    item->SetParent(panel, true);
    ExpectVec(item->position(), {300, 400, 0});
    // The panel's pivot is at its centre (100, 50); the item's anchors at the panel's centre.
    EXPECT_EQ(item->anchoredPosition(), (Vector2{200, 350}));

    RectTransform* other = MakeRect("Other", {10, 10});
    other->SetAnchoredPosition({5, 6});
    other->SetParent(panel, false);
    EXPECT_EQ(other->anchoredPosition(), (Vector2{5, 6}));
    ExpectVec(other->position(), {105, 56, 0});

    // Stretched anchors follow the parent's size.
    other->SetAnchors({0, 0}, {1, 1});
    // With stretched anchors the size delta is added to the parent's size: 400 - 20 = 380 and 200
    // - 20 = 180.
    other->SetSizeDelta({-20, -20});
    EXPECT_EQ(other->rect().size(), (Vector2{380, 180}));
}

TEST_F(TransformTest, ChildrenKeepTheirOrderAndSiblingIndexMovesThem) {
    Transform* c1 = GameObject::Create("C1")->transform();
    Transform* c2 = GameObject::Create("C2")->transform();
    Transform* c3 = GameObject::Create("C3")->transform();
    for (Transform* c : {c1, c2, c3}) c->SetParent(a, false);
    EXPECT_EQ(a->GetChild(0), c1);
    EXPECT_EQ(c3->GetSiblingIndex(), 2);
    c3->SetAsFirstSibling();
    EXPECT_EQ(a->GetChild(0), c3);
    EXPECT_EQ(a->GetChild(1), c1);
    c3->SetAsLastSibling();
    EXPECT_EQ(a->GetChild(2), c3);
    // The index counts after the child has been taken out: from C1, C2, C3 this leads to C2, C1,
    // C3.
    c1->SetSiblingIndex(1);
    EXPECT_EQ(a->GetChild(0), c2);
    EXPECT_EQ(a->GetChild(1), c1);
    c2->SetSiblingIndex(99); // clamped to the end
    EXPECT_EQ(a->GetChild(2), c2);
    EXPECT_EQ(a->childCount(), 3);
}

TEST(Rotation, EulerAnglesRoundTripThroughQuaternions) {
    // Known values, and the gimbal lock at x = +-90 where only y -+ z is defined.
    struct Case {
        Vector3 in, out;
    };
    // Results are brought into 0 to 360, so -30 becomes 330 and 400 becomes 40. At the poles z
    // comes out as 0 and y takes over the turn: for x = 90, 50 - 20 = 30, and for x = -90, 30 + 20
    // = 50.
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},  {{0, -180, 0}, {0, 180, 0}}, {{0, 0, -10}, {0, 0, 350}},
        {{-30, 400, 0}, {330, 40, 0}}, {{90, 30, 0}, {90, 30, 0}},  {{90, 50, 20}, {90, 30, 0}},
        {{-90, 30, 20}, {270, 50, 0}},
    };
    for (const Case& c : cases) {
        Vector3 e = Quaternion::Euler(c.in).EulerAngles();
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        ExpectVec(e, c.out, 0.01f);
    }
    // A fixed seed gives the same sequence on each run, so a failing triple can be reproduced.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> deg(-400.0f, 400.0f);
    for (int i = 0; i < 20000; ++i) {
        Vector3 in{deg(rng), deg(rng), deg(rng)};
        // Random angles would rarely hit the poles. Every tenth x is set to exactly 90, and the
        // other multiples of five to just short of -90.
        if (i % 5 == 0) in.x = (i % 10 == 0) ? 90.0f : -89.995f;
        Quaternion q = Quaternion::Euler(in);
        // Rotations are compared, not angles, because different triples can describe one rotation,
        // as (90, 50, 20) and (90, 30, 0) do above.
        ASSERT_LT(AngleBetween(q, Quaternion::Euler(q.EulerAngles())), 0.2f) << in.x << "," << in.y << "," << in.z;
    }
}

TEST(Rotation, EulerAppliesZThenXThenY) {
    // This vector tells the orders apart: with y first it would go to (1, 0, 0), and the x turn
    // would leave it there.
    Quaternion q = Quaternion::Euler(90, 90, 0);
    // x first would take (0, 0, 1) to (0, -1, 0); the y turn then leaves it there.
    ExpectVec(q * Vector3{0, 0, 1}, {0, -1, 0});
    ExpectVec(Quaternion::Euler(0, 0, 90) * Vector3{1, 0, 0}, {0, 1, 0});
    ExpectVec(Quaternion::Euler(0, 90, 0) * Vector3{1, 0, 0}, {0, 0, -1});
}

TEST_F(SceneTest, CardTurnedNinetyDegreesAboutYIsSeenEdgeOn) {
    RectTransform* card = MakeRect("Card", {931, 907});
    card->SetLocalPosition({540, 960, 0});
    // Corners 0 and 3 lie on opposite vertical edges, so their x difference is the width. The
    // absolute value hides mirroring, which is why the last check reads the corners itself.
    auto widthOnScreen = [card] {
        Vector3 corners[4];
        card->GetWorldCorners(corners);
        return std::fabs(corners[3].x - corners[0].x);
    };
    EXPECT_NEAR(widthOnScreen(), 931.0f, 1e-2f);
    card->SetEulerAngles({0, 90, 0});
    EXPECT_NEAR(widthOnScreen(), 0.0f, 1e-2f);
    card->SetEulerAngles({0, 60, 0});
    // The width shrinks with the cosine of the turn: 931 * cos 60 = 465.5.
    EXPECT_NEAR(widthOnScreen(), 465.5f, 1e-2f);
    card->SetEulerAngles({0, 180, 0}); // face down: full width, mirrored
    Vector3 corners[4];
    card->GetWorldCorners(corners);
    EXPECT_NEAR(corners[3].x - corners[0].x, -931.0f, 1e-2f);
}
