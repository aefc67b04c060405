// The root canvas follows the window: canvas units map to window pixels, y up, the portrait
// reference fits the window and the canvas grows along the other axis to fill it (no bars).

#include "UiFixture.h"

using namespace engine;

namespace {

// One window size in pixels and the placement expected for it.
struct WindowCase {
    int width, height;
    float scale;
    Rect area; // the canvas area in the window
    Vector2 size; // the canvas in canvas units
};

class CanvasPlacement : public UiFixture, public testing::WithParamInterface<WindowCase> {};

TEST_P(CanvasPlacement, MapsReferenceUnitsToWindowPixelsAndFillsTheWindow) {
    const WindowCase& c = GetParam();
    Screen::SetSize(c.width, c.height);
    // The scale is the smaller of width / 1080 and height / 1920, so the whole reference fits; the
    // canvas size is then the window size divided by that scale.
    EXPECT_FLOAT_EQ(Canvas::ScaleFactor(), c.scale);
    Rect area = Canvas::ScreenRect();
    EXPECT_NEAR(area.x, c.area.x, 0.01f);
    EXPECT_NEAR(area.y, c.area.y, 0.01f);
    EXPECT_NEAR(area.width, c.area.width, 0.01f);
    EXPECT_NEAR(area.height, c.area.height, 0.01f);
    EXPECT_NEAR(Canvas::Size().x, c.size.x, 0.01f);
    EXPECT_NEAR(Canvas::Size().y, c.size.y, 0.01f);
    EXPECT_NEAR(RT(canvasObject)->rect().width, c.size.x, 0.01f);
    EXPECT_NEAR(RT(canvasObject)->rect().height, c.size.y, 0.01f);

    // The canvas's corners are the area's corners; a child's world position is in pixels.
    Vector3 corners[4];
    // Corner 0 is the bottom left and corner 2 the top right.
    RT(canvasObject)->GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, c.area.x, 0.01f);
    EXPECT_NEAR(corners[0].y, c.area.y, 0.01f);
    EXPECT_NEAR(corners[2].x, c.area.x + c.area.width, 0.01f);
    EXPECT_NEAR(corners[2].y, c.area.y + c.area.height, 0.01f);
    GameObject* child = Make("Child", nullptr, {100, 200});
    Vector3 p = child->transform()->position();
    // The child's offset counts from the window's centre and is scaled: in a 540 x 960 window,
    // (100, 200) lands at (270 + 50, 480 + 100) = (320, 580).
    EXPECT_NEAR(p.x, c.width * 0.5f + 100 * c.scale, 0.01f);
    EXPECT_NEAR(p.y, c.height * 0.5f + 200 * c.scale, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Windows, CanvasPlacement,
                         testing::Values(WindowCase{1080, 1920, 1.0f, {0, 0, 1080, 1920}, {1080, 1920}},
                                         WindowCase{540, 960, 0.5f, {0, 0, 540, 960}, {1080, 1920}},
                                         // wider than portrait: the canvas grows wider
                                         WindowCase{1000, 960, 0.5f, {0, 0, 1000, 960}, {2000, 1920}},
                                         WindowCase{1920, 1080, 0.5625f, {0, 0, 1920, 1080}, {3413.33f, 1920}},
                                         // taller than portrait (20:9): the canvas grows taller
                                         WindowCase{540, 1200, 0.5f, {0, 0, 540, 1200}, {1080, 2400}},
                                         WindowCase{1080, 2400, 1.0f, {0, 0, 1080, 2400}, {1080, 2400}}));

TEST_F(UiFixture, CanvasUnderPlainParentsIsPlacedInWorldPixels) {
    // Builds its own hierarchy from here on, without the canvas that the fixture made.
    Scene::Get().Reset();
    GameObject* root = GameObject::Create("GameRoot");
    // This offset, and the camera's scale of 2 below, must not show in the canvas's corners: they
    // stay at (0, 0) and (540, 960).
    root->transform()->SetLocalPosition({5, 7, 0});
    GameObject* camera = GameObject::Create("UICamera");
    camera->transform()->SetParent(root->transform(), false);
    camera->transform()->SetLocalScale({2, 2, 1});
    GameObject* c = GameObject::Create("Canvas", GameObject::TransformKind::Rect);
    c->transform()->SetParent(camera->transform(), false);
    c->AddComponent<Canvas>();
    // Set after the canvas was added, so the canvas must also follow a later change of size.
    Screen::SetSize(540, 960);
    Vector3 corners[4];
    RT(c)->GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, 0.0f, 0.01f);
    EXPECT_NEAR(corners[0].y, 0.0f, 0.01f);
    EXPECT_NEAR(corners[2].x, 540.0f, 0.01f);
    EXPECT_NEAR(corners[2].y, 960.0f, 0.01f);
}

TEST_F(UiFixture, NestedCanvasIsNotPlacedAndRootCanvasesAreOrdered) {
    GameObject* inner = Make("Inner", nullptr, {10, 10}, {50, 50});
    inner->AddComponent<Canvas>();
    // With a canvas above it, the inner one keeps the size it was given instead of being stretched
    // to the window.
    EXPECT_FALSE(inner->GetComponent<Canvas>()->isRootCanvas());
    EXPECT_EQ(RT(inner)->sizeDelta(), Vector2(50, 50));

    GameObject* overlay = GameObject::Create("Overlay", GameObject::TransformKind::Rect);
    auto* oc = overlay->AddComponent<Canvas>();
    // Made later than the fixture's canvas but with a lower order, so it must come first in the
    // list.
    oc->SetSortingOrder(-1);
    std::vector<Canvas*> roots = Canvas::RootCanvases();
    // Stops the test here on a wrong count, because the next lines index the list.
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0], oc);
    EXPECT_EQ(roots[1], canvas);
    // A canvas on an inactive object drops out of the list.
    overlay->SetActive(false);
    EXPECT_EQ(Canvas::RootCanvases().size(), 1u);
}

} // namespace
