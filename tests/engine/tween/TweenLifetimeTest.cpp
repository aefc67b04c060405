/*
 * Covers how tweens come to an end other than by running out, and what their handles and callbacks
 * do then. Targets are destroyed, tweens are killed or completed from outside and from within
 * their own callbacks, and the whole scene is reset. Events logged through Note show which
 * callbacks ran, while the manager's counts show whether records were given back. The callbacks
 * capture local handles and values by reference, so those locals must outlive the tweens.
 */
#include "TweenFixture.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"

using namespace engine;

TEST_F(TweenTest, TweenOfADestroyedTargetEndsWithOnlyOnKill) {
    GameObject* go = GameObject::Create("Card");
    Transform* t = go->transform();
    int updates = 0;
    Tween tw = TransformTweens::LocalMoveX(t, 100.0f, 1.0f)
                   .OnUpdate([&] { ++updates; })
                   .OnComplete(Note("complete"))
                   .OnKill(Note("kill"));
    Frames(2);
    EXPECT_EQ(updates, 2);
    GameObject::Destroy(go);
    Frames(1); // the object's memory goes at the end of this frame; the tween must not touch it
    // These 2.5 s go well past the tween's length, so one that had survived would show up as more
    // updates or as a logged completion.
    Frames(20);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"kill"}));
}

TEST_F(TweenTest, SequenceEndsWhenAnObjectItAnimatesIsDestroyed) {
    GameObject* go = GameObject::Create("Tip");
    float other = 0.0f;
    Sequence s = Tweens::Sequence();
    s.Append(TweenValue(other, 1.0f, 0.25f))
        .Append(TransformTweens::LocalMoveY(go->transform(), 15.0f, 1.0f))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    // At 0.375 s the first tween is over and the one on the object is under way.
    Frames(3);
    GameObject::Destroy(go);
    // Another 1.25 s would carry the sequence past its end, so a missing "complete" means that it
    // was really cut short.
    Frames(10);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(events, (std::vector<std::string>{"kill"}));
}

TEST_F(TweenTest, ExplicitTargetEndsAGenericTween) {
    GameObject* go = GameObject::Create("Holder");
    float v = 0.0f;
    // A tween of a plain float knows of no object; SetTarget is what ties its life to one.
    Tween t = TweenValue(v, 1.0f, 1.0f).SetTarget(go);
    Frames(1);
    GameObject::Destroy(go);
    // Read after Destroy but before the next frame, so an equal value later proves that no further
    // step was taken.
    float seen = v;
    Frames(2);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FLOAT_EQ(v, seen);
}

TEST_F(TweenTest, TweenOnADeactivatedObjectKeepsRunning) {
    GameObject* go = GameObject::Create("Pooled");
    Tween t = TransformTweens::LocalMoveX(go->transform(), 8.0f, 0.5f).SetEase(Ease::Linear);
    // Only destroying a target ends its tween. Switching the object off does not, and the move
    // still arrives after 0.5 s.
    go->SetActive(false);
    Frames(4);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 8.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, CallbackKillingOtherTweensAndItselfIsSafe) {
    float a = 0.0f, b = 0.0f, c = 0.0f;
    // Declared ahead of the callback that captures them; tb even refers to itself.
    Tween tb, tc;
    Tween ta = TweenValue(a, 1.0f, 1.0f);
    tb = TweenValue(b, 1.0f, 1.0f);
    tc = TweenValue(c, 1.0f, 1.0f).OnComplete(Note("c complete")).OnKill(Note("c kill"));
    // Tweens step in the order they were made, so when b's callback runs, a has moved in this
    // frame and c has not.
    tb.OnUpdate([&] {
        ta.Kill(); // already stepped this frame
        tc.Kill(); // not yet stepped this frame: must not step
        tb.Kill(); // itself, in the middle of its own step
    });
    tb.OnComplete(Note("b complete"));
    Frames(1);
    EXPECT_GT(a, 0.0f);
    // OnUpdate runs after the value is written, so b has moved even though it kills itself there.
    EXPECT_GT(b, 0.0f);
    EXPECT_FLOAT_EQ(c, 0.0f);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
    EXPECT_FALSE(tc.IsActive());
    Frames(10);
    // A kill reports only OnKill, and only once; neither b nor c may also report completion.
    EXPECT_EQ(events, (std::vector<std::string>{"c kill"}));
    EXPECT_EQ(TweenManager::UsedRecordCount(), 0);
}

TEST_F(TweenTest, CallbackKillingItsOwnSequenceStopsTheRestOfItsTimeLine) {
    float v = 0.0f;
    Sequence s = Tweens::Sequence();
    s.AppendCallback([&] { s.Kill(); })
        .Append(TweenValue(v, 1.0f, 1.0f))
        .AppendCallback(Note("later"))
        .OnComplete(Note("complete"));
    // One frame covers the whole time line, so the kill at 0 must stop the items after it within
    // the same step.
    Frames(1, 2.0);
    EXPECT_FLOAT_EQ(v, 0.0f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_TRUE(events.empty());
}

TEST_F(TweenTest, TweenStartedInACallbackTakesItsFirstStepInTheSamePass) {
    float a = 0.0f, b = 0.0f;
    Tween second;
    TweenValue(a, 1.0f, 0.25f).SetEase(Ease::Linear).OnComplete([&] {
        second = TweenValue(b, 1.0f, 0.5f).SetEase(Ease::Linear);
    });
    // The first tween ends exactly with the second frame. Its follower is created there and still
    // gets that frame's 0.125 s, a quarter of its 0.5 s.
    Frames(2);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_TRUE(second.IsActive());
    EXPECT_FLOAT_EQ(b, 0.25f);
}

TEST_F(TweenTest, CompleteAndKillWithCompleteJumpToTheEnd) {
    float a = 0.0f, b = 0.0f;
    Tween ta = TweenValue(a, 4.0f, 1.0f).OnComplete(Note("a complete"));
    // Still waiting in its 5 s delay when it is killed, so the jump to the end has to skip the
    // delay as well.
    Tween tb = TweenValue(b, 6.0f, 1.0f).SetDelay(5.0f).OnComplete(Note("b complete"));
    Frames(1);
    ta.Complete();
    // Passing true finishes the tween first: the end value is written and OnComplete runs. Both
    // calls act at once, with no frame before the checks.
    tb.Kill(true);
    EXPECT_FLOAT_EQ(a, 4.0f);
    EXPECT_FLOAT_EQ(b, 6.0f);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
    EXPECT_EQ(events, (std::vector<std::string>{"a complete", "b complete"}));
}

TEST_F(TweenTest, CompleteCalledFromItsOwnCallbackIsDeferredToTheEndOfTheStep) {
    float v = 0.0f;
    Tween t;
    int completes = 0;
    // Complete is called in the middle of the tween's own step. It has to take effect once that
    // step is over, with OnComplete run a single time.
    t = TweenValue(v, 10.0f, 1.0f).OnUpdate([&] { t.Complete(); }).OnComplete([&] { ++completes; });
    Frames(1);
    EXPECT_FLOAT_EQ(v, 10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, RestartGoesBackToTheStartValueReadAtTheFirstStart) {
    float v = 2.0f;
    // Without auto-kill the tween stays active after it completes, so that it can be restarted; it
    // then lasts until Kill is called.
    Tween t = TweenValue(v, 12.0f, 1.0f).SetEase(Ease::Linear).SetAutoKill(false);
    Run(1.0);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    v = 100.0f;
    t.Restart();
    // Restart writes the start value at once, without a frame. It is the 2 read at the first
    // start, not the 100 set just before.
    EXPECT_FLOAT_EQ(v, 2.0f);
    Run(0.5);
    EXPECT_FLOAT_EQ(v, 7.0f);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, StaleHandleDoesNotReachTheTweenThatReusesItsRecord) {
    float a = 0.0f, b = 0.0f;
    Tween old = TweenValue(a, 1.0f, 0.125f);
    Frames(1);
    EXPECT_FALSE(old.IsActive());
    Tween fresh = TweenValue(b, 1.0f, 1.0f);
    // The first tween has ended and its record is free for the next one. Calls through the old
    // handle must do nothing, even if fresh now occupies that record.
    old.Kill();
    old.Pause();
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_FALSE(old == fresh);
    Tween none;
    none.Kill(); // a handle of nothing: every call does nothing
    EXPECT_FALSE(none.IsActive());
}

TEST_F(TweenTest, PoolsGrowPastTheirCapacityInsteadOfFailing) {
    TweenManager::SetCapacity(8, 2);
    EXPECT_GE(TweenManager::TweenCapacity(), 8);
    EXPECT_GE(TweenManager::SequenceCapacity(), 2);
    int before = TweenManager::TweenCapacity();
    // Sized once and never grown, because each tween holds a reference to its element and a
    // reallocation would leave those references dangling.
    std::vector<float> values(before + 300, 0.0f);
    std::vector<Tween> tweens;
    // The loop variable must be a reference; with a copy, the tweens would write to a variable
    // that is gone after each pass.
    for (float& v : values) tweens.push_back(TweenValue(v, 1.0f, 0.5f));
    std::vector<Sequence> sequences;
    for (int i = 0; i < 200; ++i) sequences.push_back(Tweens::Sequence().AppendInterval(0.25f));
    EXPECT_GE(TweenManager::TweenCapacity(), static_cast<int>(values.size()));
    EXPECT_GE(TweenManager::SequenceCapacity(), 200);
    // Sequences count as active alongside the plain tweens.
    EXPECT_EQ(TweenManager::ActiveCount(), static_cast<int>(values.size()) + 200);
    Run(0.5);
    for (float v : values) EXPECT_FLOAT_EQ(v, 1.0f);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
    EXPECT_EQ(TweenManager::UsedRecordCount(), 0);
}

TEST_F(TweenTest, SceneResetForgetsEveryTweenWithoutCallingBack) {
    float v = 0.0f;
    Tween t = TweenValue(v, 1.0f, 1.0f).OnKill(Note("kill")).OnComplete(Note("complete"));
    Frames(1);
    // Unlike a kill, a reset drops tweens silently: OnKill does not run either.
    Scene::Get().Reset();
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
    EXPECT_EQ(TweenManager::UsedRecordCount(), 0);
    float seen = v;
    // Longer than the tween's 1 s, so any leftover would have moved v and logged its completion.
    Frames(10);
    EXPECT_FLOAT_EQ(v, seen);
    EXPECT_TRUE(events.empty());
}

TEST_F(TweenTest, KillTweensOfTargetEndsOnlyThatTargetsTweens) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    Tween ta1 = TransformTweens::LocalMoveX(a->transform(), 1.0f, 1.0f);
    Tween ta2 = TransformTweens::Scale(a->transform(), 2.0f, 1.0f);
    Tween tb = TransformTweens::LocalMoveX(b->transform(), 1.0f, 1.0f);
    // Returns how many tweens were ended. It finds them before their first frame too, as none has
    // been run here.
    EXPECT_EQ(TweenManager::KillTweensOf(a->transform()), 2);
    EXPECT_FALSE(ta1.IsActive());
    EXPECT_FALSE(ta2.IsActive());
    EXPECT_TRUE(tb.IsActive());
}

TEST_F(TweenTest, CallbackThatThrowsIsLoggedAndTheOthersRunOn) {
    float a = 0.0f, b = 0.0f;
    // Both tweens end in the same frame, this one first. Its exception must be caught and logged
    // as one error, or it would leave the frame before b's callback could run.
    TweenValue(a, 1.0f, 0.125f).OnComplete([] { throw std::runtime_error("boom"); });
    TweenValue(b, 1.0f, 0.125f).OnComplete(Note("b complete"));
    Frames(1);
    EXPECT_EQ(Debug::ErrorCount(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"b complete"}));
}
