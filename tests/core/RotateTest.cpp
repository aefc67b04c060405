/*
 * Checks that the Rotate component turns its object about the vertical axis at 100 degrees per
 * second of stepped scene time. The tests build an object, advance the scene in equal steps and
 * compare the Euler angles within a small tolerance. The last one goes through the component
 * registry and a template instead of adding the component in code.
 */
#include "game/GameComponents.h"
#include "core/base/Rotate.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TemplateReader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class RotateTest : public ::testing::Test {
protected:
    void SetUp() override { Scene::Get().Reset(); }
    void TearDown() override { Scene::Get().Reset(); }
    // Splits the time into equal steps, so 0.5 seconds in 30 frames advances the scene by 1/60
    // second each time. With zero frames nothing is stepped.
    static void Run(double seconds, int frames) {
        for (int i = 0; i < frames; ++i) Scene::Get().Step(seconds / frames);
    }
    static GameObject* Spinner(Vector3 euler) {
        GameObject* object = GameObject::Create("Spinner");
        object->transform()->SetEulerAngles(euler);
        object->AddComponent<Rotate>();
        return object;
    }
};

TEST_F(RotateTest, TurnsFiftyDegreesAboutTheVerticalAxisInHalfASecond) {
    GameObject* object = Spinner({0, 0, 0});
    Run(0.5, 30);
    EXPECT_NEAR(object->transform()->eulerAngles().y, 50.0f, 0.01f);
    EXPECT_NEAR(object->transform()->eulerAngles().x, 0.0f, 0.01f);
    EXPECT_NEAR(object->transform()->eulerAngles().z, 0.0f, 0.01f);
}

TEST_F(RotateTest, TurnsAtOneHundredDegreesPerSecondOfGameTimeWhateverTheFrameLength) {
    struct Case {
        double seconds;
        int frames;
        float y;
    };
    // The same second in 60 or in 7 steps must give 100 degrees, a single long step of 0.25
    // seconds gives 25, and steps of no length leave the object still.
    for (const Case& c : {Case{1.0, 60, 100.0f}, Case{1.0, 7, 100.0f}, Case{0.25, 1, 25.0f}, Case{0.0, 10, 0.0f}}) {
        Scene::Get().Reset();
        GameObject* object = Spinner({0, 0, 0});
        Run(c.seconds, c.frames);
        EXPECT_NEAR(object->transform()->eulerAngles().y, c.y, 0.01f) << c.seconds << " s in " << c.frames << " frames";
    }
}

TEST_F(RotateTest, StartsFromTheRotationItsObjectHasWhenItStarts) {
    GameObject* object = GameObject::Create("Spinner");
    object->AddComponent<Rotate>();
    // Turned after the component was added but before its first frame: that is where it starts.
    object->transform()->SetEulerAngles({20, 30, 0});
    Run(0.5, 30);
    Vector3 e = object->transform()->eulerAngles();
    // 30 degrees at the start plus 0.5 s * 100 = 80; the tilt of 20 about x is kept.
    EXPECT_NEAR(e.y, 80.0f, 0.01f);
    EXPECT_NEAR(e.x, 20.0f, 0.01f);
    EXPECT_NEAR(e.z, 0.0f, 0.01f);
}

TEST_F(RotateTest, KeepsTurningPastAFullCircle) {
    GameObject* object = Spinner({0, 350, 0});
    Run(4.0, 240);
    EXPECT_NEAR(object->transform()->eulerAngles().y, 30.0f, 0.05f); // 350 + 400 = 750 = 2 turns + 30
}

TEST_F(RotateTest, TemplatesCanNameItAndTheirCopiesSpin) {
    // Comes before the template is read, because the reader meets the component only as the type
    // name Rotate.
    GameComponents::Register();
    ASSERT_TRUE(ComponentRegistry::Has("Rotate"));
    GameObject* original = TemplateReader::ReadTemplate(
        R"({"name": "Coin", "plain": true, "components": [{"type": "Rotate"}]})", "Coin.prefab");
    GameObject* copy = GameObject::Instantiate(original);
    Run(0.5, 30);
    ASSERT_NE(copy->GetComponent<Rotate>(), nullptr);
    EXPECT_NEAR(copy->transform()->eulerAngles().y, 50.0f, 0.01f);
    // The template itself runs no life cycle and stays as it was.
    EXPECT_NEAR(original->transform()->eulerAngles().y, 0.0f, 0.01f);
}

} // namespace
