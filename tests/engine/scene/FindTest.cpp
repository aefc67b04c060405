/*
 * Checks looking up objects through the scene by name or path and through a transform by relative
 * path, along with message sending and scene unloading. SetUp builds one active chain of three
 * objects, and the tests switch off, duplicate, destroy or keep a link of it and look at what a
 * lookup then returns. Results are compared by pointer, so another object of the same name would
 * not pass.
 */
#include "SceneFixture.h"

using namespace engine;

namespace {
class Receiver : public Component {
public:
    Receiver() { DeclareMethod("OnSpawn", &Receiver::OnSpawn); }
    void OnSpawn() { ++spawns; }
    int spawns = 0;
};
} // namespace

class FindTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        root = GameObject::Create("GameRoot");
        camera = GameObject::Create("UICamera");
        camera->transform()->SetParent(root->transform(), false);
        canvas = GameObject::Create("Canvas");
        canvas->transform()->SetParent(camera->transform(), false);
    }
    GameObject* root = nullptr;
    GameObject* camera = nullptr;
    GameObject* canvas = nullptr;
};

TEST_F(FindTest, FindsActiveObjectsByNameAndByPath) {
    EXPECT_EQ(GameObject::Find("Canvas"), canvas);
    EXPECT_EQ(GameObject::Find("GameRoot/UICamera/Canvas"), canvas);
    EXPECT_EQ(GameObject::Find("GameRoot"), root);
    EXPECT_EQ(GameObject::Find("UICamera/Canvas"), nullptr); // a path starts at a top-level object
    EXPECT_EQ(GameObject::Find("GameRoot/Canvas"), nullptr);
    EXPECT_EQ(GameObject::Find("Nothing"), nullptr);
    EXPECT_EQ(root->transform()->Find("UICamera/Canvas"), canvas->transform());
}

TEST_F(FindTest, InactiveObjectsAreNotFoundButTransformFindSeesThem) {
    // Canvas stays active itself, but with its parent off it is inactive in the hierarchy, and
    // that is enough to hide it from Find.
    camera->SetActive(false);
    EXPECT_EQ(GameObject::Find("Canvas"), nullptr);
    EXPECT_EQ(GameObject::Find("GameRoot/UICamera/Canvas"), nullptr);
    EXPECT_EQ(GameObject::Find("UICamera"), nullptr);
    EXPECT_EQ(root->transform()->Find("UICamera/Canvas"), canvas->transform());
    camera->SetActive(true);
    canvas->SetActive(false);
    EXPECT_EQ(GameObject::Find("GameRoot/UICamera/Canvas"), nullptr);
}

TEST_F(FindTest, FindByNameReturnsTheFirstInSceneOrderAndSkipsDestroyedOnes) {
    GameObject* second = GameObject::Create("Canvas");
    EXPECT_EQ(GameObject::Find("Canvas"), canvas);
    // No frame runs between Destroy and the lookup, so a destroyed object has to drop out of the
    // search at once.
    GameObject::Destroy(canvas);
    EXPECT_EQ(GameObject::Find("Canvas"), second);
}

TEST_F(FindTest, SendMessageCallsEveryDeclaringComponentAndNeedsNoReceiver) {
    auto* r1 = canvas->AddComponent<Receiver>();
    auto* r2 = canvas->AddComponent<Receiver>();
    canvas->SendMessage("OnSpawn");
    EXPECT_EQ(r1->spawns, 1);
    EXPECT_EQ(r2->spawns, 1);
    // GameRoot has no Receiver, and the name sent next is one that Receiver does not declare. Both
    // sends pass without an exception or a logged error.
    EXPECT_NO_THROW(root->SendMessage("OnSpawn"));
    EXPECT_NO_THROW(canvas->SendMessage("NoSuchMethod"));
    EXPECT_EQ(Debug::ErrorCount(), 0);
}

TEST_F(FindTest, UnloadSceneKeepsOnlyObjectsMarkedToSurvive) {
    GameObject::DontDestroyOnLoad(canvas); // marks its top-level object
    GameObject* loose = GameObject::Create("Loose");
    Ref<GameObject> rl(loose);
    Scene::Get().UnloadScene();
    EXPECT_FALSE(rl);
    // Looking up by full path shows that the two ancestors survived along with Canvas.
    EXPECT_EQ(GameObject::Find("GameRoot/UICamera/Canvas"), canvas);
}
