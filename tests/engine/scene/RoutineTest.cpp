/*
 * Exercises coroutines owned by components: how they start, what they wait for and what ends them.
 * Walker holds small routines that count their steps or note the time of resuming, and the tests
 * start them by name, step frames and compare the counts. Starting runs a routine up to its first
 * wait within the call itself, so counts begin at 1 where work precedes that wait. A frame of the
 * fixture lasts 0.125 seconds, which the timing checks rely on.
 */
#include "SceneFixture.h"

#include <stdexcept>
#include <string>

using namespace engine;

namespace {
class Walker : public Component {
public:
    // By-name starts look routines up in these declarations, including their parameter types.
    Walker() {
        DeclareRoutine("Steps", &Walker::Steps);
        DeclareRoutine("Tip", &Walker::Tip);
        DeclareRoutine("WaitFlag", &Walker::WaitFlag);
        DeclareRoutine("Timed", &Walker::Timed);
    }
    Routine Steps() {
        // The loop has no exit of its own, so the count stops rising just when the routine is
        // ended from outside.
        for (;;) {
            ++steps;
            co_await WaitForNextFrame{};
        }
    }
    // The text is taken by value, so the coroutine keeps its own copy across waits. A reference
    // could dangle once the starting call has returned.
    Routine Tip(std::string text, int times) {
        for (int i = 0; i < times; ++i) {
            tips.push_back(text);
            co_await WaitForNextFrame{};
        }
    }
    Routine WaitFlag() {
        // The lambda counts its own evaluations, which lets a test see how often the condition is
        // polled. It reads members through this, so it must not be run once the component is gone.
        co_await WaitUntil{[this] {
            ++tests;
            return flag;
        }};
        ++passed;
        passedFrame = Time::frameCount();
    }
    Routine Timed(double seconds) {
        co_await WaitForSeconds{seconds};
        resumedAt = Time::time();
    }
    int steps = 0;
    std::vector<std::string> tips;
    bool flag = false;
    int tests = 0;
    int passed = 0;
    long passedFrame = -1;
    double resumedAt = -1.0;
};
} // namespace

TEST_F(SceneTest, RoutineRunsAtOnceThenOnceAFrameAndEndsWhenItsObjectIsDeactivated) {
    GameObject* go = GameObject::Create("Walker");
    auto* w = go->AddComponent<Walker>();
    w->StartCoroutine("Steps");
    EXPECT_EQ(w->steps, 1);
    Frames(3);
    // One step at the start plus one in each of 3 frames.
    EXPECT_EQ(w->steps, 4);
    go->SetActive(false);
    Frames(3);
    go->SetActive(true); // reactivation does not bring the routine back
    Frames(3);
    EXPECT_EQ(w->steps, 4);
    EXPECT_EQ(Scene::Get().routineCount(), 0u);
}

TEST_F(SceneTest, RoutineEndsWhenAParentIsDeactivatedButNotWhenItsComponentIsDisabled) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(parent->transform());
    auto* w = child->AddComponent<Walker>();
    w->StartCoroutine("Steps");
    // Disabling a component stops its Update but not its routines: 1 step at the start and 2 more
    // in the frames give 3.
    w->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(w->steps, 3);
    parent->SetActive(false);
    Frames(2);
    EXPECT_EQ(w->steps, 3);
}

TEST_F(SceneTest, RoutineCannotStartOnAnInactiveObject) {
    GameObject* go = GameObject::Create("Off");
    auto* w = go->AddComponent<Walker>();
    go->SetActive(false);
    w->StartCoroutine("Steps");
    // The body is not even entered; the refusal is logged as an error and not thrown.
    EXPECT_EQ(w->steps, 0);
    EXPECT_EQ(Debug::ErrorCount(), 1);
}

TEST_F(SceneTest, WaitUntilIsTestedOncePerFrameAndEndsInTheFirstFrameItHolds) {
    GameObject* go = GameObject::Create("Guide");
    auto* w = go->AddComponent<Walker>();
    w->StartCoroutine("WaitFlag");
    // Starting does not test the condition; the first test comes with the next frame.
    EXPECT_EQ(w->tests, 0);
    Frames(5);
    EXPECT_EQ(w->tests, 5);
    w->flag = true;
    Frames(1);
    EXPECT_EQ(w->tests, 6);
    EXPECT_EQ(w->passed, 1);
    // The routine goes on in the very frame whose test succeeded, not one later.
    EXPECT_EQ(w->passedFrame, Time::frameCount());
    Frames(3);
    EXPECT_EQ(w->tests, 6);
}

TEST_F(SceneTest, WaitForSecondsResumesInTheFirstFrameAtOrAfterTheTime) {
    GameObject* go = GameObject::Create("Timer");
    auto* w = go->AddComponent<Walker>();
    w->StartCoroutine("Timed", 0.3);
    Frames(2);
    EXPECT_LT(w->resumedAt, 0.0);
    Frames(1);
    // Frames end their waits at 0.125, 0.25 and 0.375, and the last is the first at or past 0.3.
    // These multiples of 1/8 are exact in binary, so no drift comes in.
    EXPECT_DOUBLE_EQ(w->resumedAt, 0.375);
}

TEST_F(SceneTest, StartCoroutineByNameMatchesArgumentTypesExactly) {
    GameObject* go = GameObject::Create("Tipper");
    auto* w = go->AddComponent<Walker>();
    w->StartCoroutine("Tip", std::string("hello"), 2);
    EXPECT_EQ(w->tips, (std::vector<std::string>{"hello"}));
    Frames(2);
    EXPECT_EQ(w->tips, (std::vector<std::string>{"hello", "hello"}));
    // Arguments are not converted to the declared types: a literal arrives as a char pointer, 1.5
    // is a double where an int is declared, and 1.0f is a float where a double is. An unknown name
    // throws the same exception type.
    EXPECT_THROW(w->StartCoroutine("Tip", "a literal is not a std::string", 1), std::invalid_argument);
    EXPECT_THROW(w->StartCoroutine("Tip", std::string("x"), 1.5), std::invalid_argument);
    EXPECT_THROW(w->StartCoroutine("Missing"), std::invalid_argument);
    EXPECT_THROW(w->StartCoroutine("Timed", 1.0f), std::invalid_argument); // declared with double
}

TEST_F(SceneTest, StopAllCoroutinesEndsOnlyThatComponentsRoutines) {
    GameObject* go = GameObject::Create("Two");
    auto* a = go->AddComponent<Walker>();
    auto* b = go->AddComponent<Walker>();
    a->StartCoroutine("Steps");
    b->StartCoroutine("Steps");
    // Both components sit on one object, so stopping must go by component: the first stays at 1
    // step, the second reaches 1 + 2 = 3.
    a->StopAllCoroutines();
    Frames(2);
    EXPECT_EQ(a->steps, 1);
    EXPECT_EQ(b->steps, 3);
}

TEST_F(SceneTest, RoutineOfACopiedComponentRunsOnTheCopy) {
    GameObject* original = GameObject::Create("Walker");
    original->AddComponent<Walker>();
    GameObject* copy = GameObject::Instantiate(original);
    auto* w = copy->GetComponent<Walker>();
    // The lookup by name has to bind the routine to the copy. Were it still tied to the original,
    // that one's count would rise instead.
    w->StartCoroutine("Steps");
    Frames(1);
    EXPECT_EQ(w->steps, 2);
    EXPECT_EQ(original->GetComponent<Walker>()->steps, 0);
}

TEST_F(SceneTest, RoutineEndsEvenWhenItsObjectIsReactivatedWithinTheSameFrame) {
    // A pooled object given back and handed out again before the next frame.
    GameObject* go = GameObject::Create("Pooled");
    auto* w = go->AddComponent<Walker>();
    w->StartCoroutine("Steps");
    // Ending must take effect with the deactivation. A check of the active state made in the next
    // frame would find the object active again and let the count climb to 4.
    go->SetActive(false);
    go->SetActive(true);
    Frames(3);
    EXPECT_EQ(w->steps, 1);
}

namespace {
// Conditions large enough to live on the heap inside std::function.
std::function<bool()> FlagIsSet(const bool* flag) {
    std::string tag(40, 'x');
    // The string is captured by value and belongs to the condition, but the flag is a bare pointer
    // and must outlive the wait.
    return [flag, tag] { return *flag && !tag.empty(); };
}

class BigWaiter : public Component {
public:
    Routine WaitMade() {
        // The condition is a temporary within the co_await expression, whereas WaitNamed passes a
        // named lambda that lives in the coroutine frame.
        co_await WaitUntil{FlagIsSet(&go)};
        ++done;
    }
    Routine WaitNamed() {
        Ref<BigWaiter> self(this);
        std::string tag = "a tag long enough to need the heap";
        // The Ref is tested before the flag is read, so a destroyed component makes the condition
        // false without being touched.
        auto ready = [self, tag] { return self && self->go && !tag.empty(); };
        co_await WaitUntil{ready};
        ++done;
    }
    bool go = false;
    int done = 0;
};
} // namespace

TEST_F(SceneTest, WaitUntilOfAHeapHeldConditionIsFreedOnce) {
    // Under the address sanitizer the first form was a double free while WaitUntil was an
    // aggregate (GCC 12 destroys aggregate temporaries of a co_await expression twice).
    auto* w = GameObject::Create("Waiter")->AddComponent<BigWaiter>();
    w->StartCoroutine(w->WaitMade());
    w->StartCoroutine(w->WaitNamed());
    Frames(2);
    w->go = true;
    Frames(1);
    EXPECT_EQ(w->done, 2);
    EXPECT_EQ(Scene::Get().routineCount(), 0u);
}

// What the window's frame loop may wait for when nothing moves: the soonest timed call or
// timed routine, at once for a routine that wants the next frame, the poll interval for a
// condition, never when nothing waits.
TEST_F(SceneTest, SecondsUntilNeededIsTheSoonestThingThatWaits) {
    constexpr double kPoll = 0.25;
    Frames(1);
    // With nothing waiting, the answer is at least the kNeverNeeded bound, not the poll interval.
    EXPECT_GE(Scene::Get().SecondsUntilNeeded(kPoll), Scene::kNeverNeeded);

    GameObject* go = GameObject::Create("Walker");
    auto* w = go->AddComponent<Walker>();
    w->StartCoroutine("Timed", 3.0);
    EXPECT_NEAR(Scene::Get().SecondsUntilNeeded(kPoll), 3.0, 1e-9);
    // The name is not declared, yet the call counts as waiting, since the answer depends on its
    // due time. At 1.5 seconds it comes before the routine's 3.0.
    w->Invoke("NoSuchMethodIsNeededToWait", 1.5f);
    EXPECT_NEAR(Scene::Get().SecondsUntilNeeded(kPoll), 1.5, 1e-9);
    Frames(4); // half a second on
    EXPECT_NEAR(Scene::Get().SecondsUntilNeeded(kPoll), 1.0, 1e-9);

    w->StartCoroutine("WaitFlag");
    // A condition can change unannounced, so it caps the wait at the poll interval, 0.25, below
    // the 1.0 left on the timed call.
    EXPECT_NEAR(Scene::Get().SecondsUntilNeeded(kPoll), kPoll, 1e-9);
    w->StartCoroutine("Tip", std::string("x"), 3);
    EXPECT_EQ(Scene::Get().SecondsUntilNeeded(kPoll), 0.0);

    // A routine of a deactivated object waits for nothing.
    go->SetActive(false);
    Frames(1);
    // Five frames of 0.125 have passed since the call was made, leaving 1.5 - 0.625 = 0.875. The
    // dropped routines no longer pull this down to 0.25 or 0.
    EXPECT_NEAR(Scene::Get().SecondsUntilNeeded(kPoll), 1.5 - 5 * kStep, 1e-9); // the timed call still runs

    // Time that passed while the loop waited counts for the timers.
    Time::Skip(1.0);
    // Skipping 1.0 second passes the 0.875 that was left; the answer stops at 0 and does not go
    // negative.
    EXPECT_EQ(Scene::Get().SecondsUntilNeeded(kPoll), 0.0);
}
