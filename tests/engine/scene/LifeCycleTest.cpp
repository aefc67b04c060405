/*
 * Follows objects from creation to destruction and checks which life-cycle calls happen, when and
 * in what order. Most tests attach a Journal, change the object's active state, parent or enabled
 * flag, step some frames and compare the whole log, so an extra call fails as surely as a missing
 * one. Awake, OnEnable, OnDisable and OnDestroy are expected inside the call that causes them,
 * while Start and Update wait for a frame.
 */
#include "SceneFixture.h"

using namespace engine;

using Log = std::vector<std::string>;

TEST_F(SceneTest, LifeCycleRunsInOrderFromAwakeToDestroy) {
    Log& log = journal;
    GameObject* go = GameObject::Create("P");
    go->AddComponent<Journal>(&log);
    EXPECT_EQ(log, (Log{"P:Awake", "P:OnEnable"}));
    Frames(2);
    // Start comes once, directly before the first Update; the second frame adds an Update alone.
    EXPECT_EQ(log, (Log{"P:Awake", "P:OnEnable", "P:Start", "P:Update", "P:Update"}));
    log.clear();
    go->SetActive(false);
    Frames(1);
    go->SetActive(true);
    Frames(1);
    // Reactivation repeats OnEnable but neither Awake nor Start, and the frame spent inactive
    // leaves no Update.
    EXPECT_EQ(log, (Log{"P:OnDisable", "P:OnEnable", "P:Update"}));
    log.clear();
    GameObject::Destroy(go);
    EXPECT_EQ(log, (Log{"P:OnDisable", "P:OnDestroy"}));
    log.clear();
    Frames(1);
    EXPECT_TRUE(log.empty());
}

TEST_F(SceneTest, ComponentUnderAnInactiveParentWakesOnlyWhenThatParentIsActivated) {
    Log& log = journal;
    GameObject* parent = GameObject::Create("Parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(parent->transform(), false);
    child->AddComponent<Journal>(&log);
    Frames(2);
    EXPECT_TRUE(log.empty());
    // The child's own flag is still true; the inactive parent alone keeps it asleep.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(log, (Log{"Child:Awake", "Child:OnEnable"}));
    Frames(1);
    EXPECT_EQ(log, (Log{"Child:Awake", "Child:OnEnable", "Child:Start", "Child:Update"}));
}

TEST_F(SceneTest, ObjectThatNeverWokeGetsNoDestroyCall) {
    Log& log = journal;
    GameObject* go = GameObject::Create("Sleeper");
    // Switched off before the component is added, so Awake does not run, and without an Awake
    // there is no OnDisable or OnDestroy to pair with it.
    go->SetActive(false);
    go->AddComponent<Journal>(&log);
    GameObject::Destroy(go);
    EXPECT_TRUE(log.empty());
}

TEST_F(SceneTest, DisabledComponentSkipsStartAndUpdateUntilEnabled) {
    Log& log = journal;
    GameObject* go = GameObject::Create("C");
    auto* j = go->AddComponent<Journal>(&log);
    // Awake and OnEnable have already run inside AddComponent. Disabling before the first frame
    // holds Start back until the component is enabled again.
    j->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(log, (Log{"C:Awake", "C:OnEnable", "C:OnDisable"}));
    log.clear();
    j->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(log, (Log{"C:OnEnable", "C:Start", "C:Update"}));
}

TEST_F(SceneTest, ObjectMadeDuringAnUpdateStartsNextFrame) {
    Log& log = journal;
    // A local class cannot use the test's local variables, so the log is handed over as a pointer.
    // The done flag limits the spawner to one object, although its Update runs in both frames.
    struct Spawner : Component {
        Log* log = nullptr;
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            GameObject::Create("New")->AddComponent<Journal>(log);
        }
    };
    auto* s = GameObject::Create("Spawner")->AddComponent<Spawner>();
    s->log = &log;
    Frames(1);
    // The new object wakes inside the running Update, but its Start and Update are left out of
    // that frame.
    EXPECT_EQ(log, (Log{"New:Awake", "New:OnEnable"}));
    Frames(1);
    EXPECT_EQ(log, (Log{"New:Awake", "New:OnEnable", "New:Start", "New:Update"}));
}

TEST_F(SceneTest, DestroyingAnObjectTakesItsChildrenAndTurnsEveryRefFalse) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(parent->transform(), false);
    Ref<GameObject> rp(parent), rc(child);
    // The transform is referenced separately, because destroying an object must also turn
    // references to its components false.
    Ref<Transform> rt(child->transform());
    EXPECT_TRUE(rp);
    GameObject::Destroy(parent);
    EXPECT_FALSE(rp);
    EXPECT_FALSE(rc);
    EXPECT_FALSE(rt);
    EXPECT_TRUE(rc == nullptr);
    // Access through a dead Ref throws instead of reading the destroyed object.
    EXPECT_THROW((void)rc->name(), MissingReferenceError);
    EXPECT_EQ(GameObject::Find("Parent"), nullptr);
    Frames(1);
    EXPECT_EQ(Scene::Get().objectCount(), 0u);
    EXPECT_FALSE(rp); // still false after the memory has gone
}

TEST_F(SceneTest, ComponentThatAddsAComponentWhileBeingDisabledOrDestroyedIsSafe) {
    struct Grower : Component {
        void OnDisable() override {
            // Sixteen additions in one callback can make a growing vector reallocate, so code that
            // walks the components while calling them must not rely on old iterators or
            // references. Destroy triggers both callbacks, which makes 32 additions in this test.
            for (int i = 0; i < 16; ++i) gameObject()->AddComponent<Component>();
        }
        void OnDestroy() override {
            for (int i = 0; i < 16; ++i) gameObject()->AddComponent<Component>();
        }
    };
    GameObject* go = GameObject::Create("Grower");
    go->AddComponent<Grower>();
    GameObject::Destroy(go);
    Frames(1);
    EXPECT_EQ(Scene::Get().objectCount(), 0u);
}

TEST_F(SceneTest, ExceptionFromAnUpdateIsLoggedAndTheFrameGoesOn) {
    Log& log = journal;
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("broken update"); }
    };
    // Bad is made before Good, so the check shows that objects after the failing one still get
    // their calls in that frame.
    GameObject::Create("Bad")->AddComponent<Thrower>();
    GameObject::Create("Good")->AddComponent<Journal>(&log);
    log.clear();
    EXPECT_NO_THROW(Frames(1));
    EXPECT_EQ(log, (Log{"Good:Start", "Good:Update"}));
    EXPECT_EQ(Debug::ErrorCount(), 1);
}

TEST_F(SceneTest, MovingUnderAnInactiveParentDisablesAndMovingOutEnablesAgain) {
    Log& log = journal;
    GameObject* pool = GameObject::Create("Pool");
    pool->SetActive(false);
    GameObject* item = GameObject::Create("Item");
    GameObject* inner = GameObject::Create("Inner");
    inner->transform()->SetParent(item->transform(), false);
    inner->AddComponent<Journal>(&log);
    // Gets Start out of the way, which is why coming back later yields OnEnable and Update alone.
    Frames(1);
    log.clear();
    // The moved object carries no Journal; the change has to travel down to its child.
    item->transform()->SetParent(pool->transform(), false);
    EXPECT_FALSE(inner->activeInHierarchy());
    Frames(2);
    EXPECT_EQ(log, (Log{"Inner:OnDisable"}));
    item->transform()->SetParent(nullptr, false);
    EXPECT_TRUE(inner->activeInHierarchy());
    Frames(1);
    EXPECT_EQ(log, (Log{"Inner:OnDisable", "Inner:OnEnable", "Inner:Update"}));

    // A copy made under the inactive pool is inactive in the hierarchy, though active itself.
    GameObject* copy = GameObject::Instantiate(item, pool->transform());
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_FALSE(copy->activeInHierarchy());
    EXPECT_FALSE(copy->transform()->GetChild(0)->gameObject()->activeInHierarchy());
    pool->SetActive(true);
    EXPECT_TRUE(copy->transform()->GetChild(0)->gameObject()->activeInHierarchy());
}
