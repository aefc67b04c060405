/*
 * Tests calls scheduled by name with Invoke: when they run, and what drops them. Settler records
 * the number of calls and the time of the latest, which is compared against frames of 0.125
 * seconds.
 */
#include "SceneFixture.h"

using namespace engine;

namespace {
class Settler : public Component {
public:
    Settler() { DeclareMethod("Settle", &Settler::Settle); }
    void Settle() {
        ++calls;
        at = Time::time();
    }
    int calls = 0;
    double at = -1.0;
};
} // namespace

TEST_F(SceneTest, InvokeRunsAfterItsDelayEvenOnADeactivatedObject) {
    GameObject* card = GameObject::Create("Card");
    auto* s = card->AddComponent<Settler>();
    Frames(1);
    // Made at 0.125, so due at 0.375: the frame at 0.25 is too early and the one after it runs the
    // call.
    s->Invoke("Settle", 0.25f);
    card->SetActive(false); // returned to the pool straight after the commit
    Frames(1);
    EXPECT_EQ(s->calls, 0);
    Frames(1);
    EXPECT_EQ(s->calls, 1);
    EXPECT_DOUBLE_EQ(s->at, 0.375);
    Frames(4);
    EXPECT_EQ(s->calls, 1);
}

TEST_F(SceneTest, InvokeDoesNotRunOnADestroyedComponentOrObject) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    auto* sa = a->AddComponent<Settler>();
    auto* sb = b->AddComponent<Settler>();
    Ref<Settler> ra(sa), rb(sb);
    sa->Invoke("Settle", 0.1f);
    sb->Invoke("Settle", 0.1f);
    GameObject::Destroy(a);
    // Here the component alone is destroyed and its object stays. Both calls would have been due
    // in the first frame.
    GameObject::Destroy(sb);
    Frames(3);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
    EXPECT_EQ(Scene::Get().timedCallCount(), 0u);
}

TEST_F(SceneTest, InvokeWithoutDelayRunsInTheNextFramesTimedCallPhaseAndCancelInvokeDropsIt) {
    GameObject* a = GameObject::Create("A");
    auto* s = a->AddComponent<Settler>();
    s->Invoke("Settle", 0.0f);
    EXPECT_EQ(s->calls, 0);
    Frames(1);
    EXPECT_EQ(s->calls, 1);
    s->Invoke("Settle", 0.5f);
    s->CancelInvoke();
    // Eight frames make 1 second, well past the cancelled call's half second.
    Frames(8);
    EXPECT_EQ(s->calls, 1);
}
