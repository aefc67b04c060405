/*
 * Builds sequences out of tweens, intervals, callbacks and other sequences, then steps them by
 * frames and compares values and logged events with times worked out by hand. A default frame
 * lasts 0.125 s, so most expected values are exact. The tests rest on one model: items sit at
 * fixed places on the sequence's time line, a tween reads its start value when the time line
 * reaches it, and loops, pauses and delays act on the sequence as a whole.
 */
#include "TweenFixture.h"

#include <string>

using namespace engine;

TEST_F(TweenTest, AppendJoinAndInsertPlaceTweensOnTheTimeLine) {
    float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
    Sequence s = Tweens::Sequence();
    // Join starts its tween together with the one appended before it, and Insert takes an absolute
    // time. Neither lengthens this time line, as both end before 2 s.
    s.Append(TweenValue(a, 10.0f, 1.0f).SetEase(Ease::Linear)) // 0 .. 1
        .Append(TweenValue(b, 10.0f, 1.0f).SetEase(Ease::Linear)) // 1 .. 2
        .Join(TweenValue(c, 10.0f, 0.5f).SetEase(Ease::Linear)) // 1 .. 1.5
        .Insert(0.25f, TweenValue(d, 10.0f, 0.5f).SetEase(Ease::Linear)); // 0.25 .. 0.75
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
    Frames(4); // 0.5
    EXPECT_FLOAT_EQ(a, 5.0f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    EXPECT_FLOAT_EQ(c, 0.0f);
    EXPECT_FLOAT_EQ(d, 5.0f);
    // At 1.25 s both b and c are 0.25 s in: b has done a quarter of its 1 s, c half of its 0.5 s.
    Frames(6); // 1.25
    EXPECT_FLOAT_EQ(a, 10.0f);
    EXPECT_FLOAT_EQ(b, 2.5f);
    EXPECT_FLOAT_EQ(c, 5.0f);
    EXPECT_FLOAT_EQ(d, 10.0f);
    Frames(6); // 2.0
    EXPECT_FLOAT_EQ(b, 10.0f);
    EXPECT_FLOAT_EQ(c, 10.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, AppendedTweenStartsFromTheValueThePreviousOneLeftAtTheJoin) {
    float v = 0.0f;
    Sequence s = Tweens::Sequence();
    s.Append(TweenValue(v, 10.0f, 0.5f).SetEase(Ease::Linear)).Append(TweenValue(v, 30.0f, 0.5f).SetEase(Ease::Linear));
    // Had the second tween read its start when it was made, it would run from 0 and stand at 15.
    Frames(1, 0.75); // one frame across the join: the first ends at 10, the second runs 0.25 s from 10
    EXPECT_FLOAT_EQ(v, 20.0f);
}

TEST_F(TweenTest, NestedTweenReadsItsStartWhenTheSequenceReachesIt) {
    float v = 0.0f;
    Sequence s = Tweens::Sequence();
    s.AppendInterval(0.5f).Append(TweenValue(v, 100.0f, 0.5f).SetEase(Ease::Linear));
    Frames(2);
    // Changed at 0.25 s, while the interval still runs. The tween then covers half of 60 to 100; a
    // start value read at creation would give 50.
    v = 60.0f;
    Frames(4); // 0.25 s into the tween, which started from 60
    EXPECT_FLOAT_EQ(v, 80.0f);
}

TEST_F(TweenTest, SequenceCallbacksRunInTimeOrder) {
    float v = 0.0f;
    Sequence s = Tweens::Sequence();
    s.AppendCallback(Note("at 0"))
        .Append(TweenValue(v, 1.0f, 0.5f).OnStart(Note("tween start")).OnComplete(Note("tween complete")))
        .AppendCallback(Note("at 0.5"))
        .AppendInterval(0.5f)
        .InsertCallback(0.75f, Note("at 0.75"))
        .OnStart(Note("start"))
        .OnPlay(Note("play"))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    // The sequence's own OnStart and OnPlay come before anything on its time line, even a callback
    // placed at 0.
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "play", "at 0", "tween start"}));
    events.clear();
    // This frame runs from 0.125 s to beyond the end at 1 s, so several moments fall into it and
    // must still be reported in order of time. At 0.5 s the ending tween comes before the callback
    // appended after it.
    Frames(1, 1.0); // past the end in one long frame
    EXPECT_EQ(events, (std::vector<std::string>{"tween complete", "at 0.5", "at 0.75", "complete", "kill"}));
}

TEST_F(TweenTest, RisingTipSequenceFadesAlongsideAndEndsInTheSameFrame) {
    // The floating value tip: a 1 s rise; when the sequence starts playing it starts a 1 s
    // fade; when it completes the tip is recycled.
    float y = 100.0f, alpha = 1.0f;
    int recycled = 0;
    Sequence s = Tweens::Sequence();
    s.Append(TweenValue(y, 115.0f, 1.0f));
    // The fade is created inside the sequence's first step and must advance in that same frame. If
    // it waited for the next one, it would end a frame after the rise.
    s.OnPlay([&] { TweenValue(alpha, 0.0f, 1.0f); });
    s.OnComplete([&] {
        ++recycled;
        // The final value is already written when OnComplete runs.
        EXPECT_FLOAT_EQ(y, 115.0f);
    });
    Frames(1, 1.0 / 60.0);
    EXPECT_GT(y, 100.0f);
    EXPECT_LT(alpha, 1.0f);
    // This makes 59 frames of 60, one short of the end for both the rise and the fade.
    Frames(58, 1.0 / 60.0);
    EXPECT_EQ(recycled, 0);
    EXPECT_GT(alpha, 0.0f);
    Frames(1, 1.0 / 60.0);
    EXPECT_EQ(recycled, 1);
    EXPECT_FLOAT_EQ(y, 115.0f);
    EXPECT_FLOAT_EQ(alpha, 0.0f);
}

TEST_F(TweenTest, PausedSequenceHoldsAndPlayResumesWithOnPlayAgain) {
    float v = 0.0f;
    int plays = 0;
    Sequence s = Tweens::Sequence();
    // Paused before its first frame, so OnPlay must not run until Play is called.
    s.Append(TweenValue(v, 10.0f, 1.0f).SetEase(Ease::Linear)).OnPlay([&] { ++plays; }).Pause();
    Frames(4);
    EXPECT_FLOAT_EQ(v, 0.0f);
    EXPECT_EQ(plays, 0);
    EXPECT_FALSE(s.IsPlaying());
    s.Play();
    Frames(4);
    EXPECT_FLOAT_EQ(v, 5.0f);
    EXPECT_EQ(plays, 1);
    s.Pause();
    Frames(8);
    EXPECT_FLOAT_EQ(v, 5.0f);
    s.Play();
    // No frame lies between Play and this check: on resuming, OnPlay has run by the time Play
    // returns.
    EXPECT_EQ(plays, 2);
    EXPECT_TRUE(s.IsPlaying());
    Frames(4);
    EXPECT_FLOAT_EQ(v, 10.0f);
}

TEST_F(TweenTest, PauseAndPlayOfAPlainTween) {
    float v = 0.0f;
    Tween t = TweenValue(v, 8.0f, 1.0f).SetEase(Ease::Linear);
    Frames(2);
    t.Pause();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    // These 1.25 s are longer than the whole tween, yet none of it may count: v stays at 2, and
    // the six frames after Play supply the missing 0.75 s.
    Frames(10);
    EXPECT_FLOAT_EQ(v, 2.0f);
    t.Play();
    Frames(6);
    EXPECT_FLOAT_EQ(v, 8.0f);
    EXPECT_FALSE(t.IsActive());
}

namespace {
// Types `text` into `shown` one character per step of progress, as a text label would.
class TypingTweener final : public ValueTweener {
public:
    // The label is only pointed to, so it must outlive the tween; the text to type is kept as an
    // own copy.
    TypingTweener(std::string* shown, std::string text) : shown_(shown), text_(std::move(text)) {}
    // Typing begins from an empty string whatever the label held before, so there is no start
    // value to read.
    void Startup(bool, bool) override {}
    // The second argument is ignored, which is why an incremental loop types the same text again
    // instead of adding to it.
    void Apply(float t, int64_t) override {
        // The cast cuts off the fraction, so a product just under a whole number would lose a
        // character. With 8 characters and t = 0.49999 the product is 3.99992, and the small
        // addition lifts it to 4. The min below keeps the count within the text.
        auto n = static_cast<size_t>(t * static_cast<float>(text_.size()) + 1e-4f);
        *shown_ = text_.substr(0, std::min(n, text_.size()));
    }

private:
    std::string* shown_;
    std::string text_;
};
} // namespace

TEST_F(TweenTest, EndlessIncrementalSequenceRetypesTextEveryLoopWhilePlaying) {
    // The loading screen: a paused, endlessly looping sequence of a 1 s typing animation.
    std::string label = "start";
    Sequence s = Tweens::Sequence();
    // The text has 8 characters and takes 1 s, so one default frame of 0.125 s is worth one
    // character.
    s.Append(Tweens::Make<TypingTweener>(1.0f, &label, "loading.").SetEase(Ease::Linear))
        .SetLoops(-1, LoopType::Incremental)
        .Pause();
    Frames(8);
    EXPECT_EQ(label, "start");
    s.Play();
    Frames(4, 0.25); // exactly one loop: fully typed... and the next loop begins from nothing
    EXPECT_EQ(label, "");
    Frames(2, 0.25);
    EXPECT_EQ(label, "load");
    // 0.875 s into the loop: 0.875 * 8 = 7 characters, all but the full stop.
    Frames(1, 0.375);
    EXPECT_EQ(label, "loading");
    s.Pause();
    Frames(8);
    EXPECT_EQ(label, "loading");
    EXPECT_TRUE(s.IsActive());
    s.Play();
    // From 0.875 s this crosses the loop's end and goes 0.125 s into the next, which is one
    // character.
    Frames(1, 0.25); // on into the next loop
    EXPECT_EQ(label, "l");
}

TEST_F(TweenTest, IncrementalSequenceMovesItsTweensOnEachLoop) {
    float v = 0.0f;
    Sequence s = Tweens::Sequence();
    s.Append(TweenValue(v, 10.0f, 1.0f).SetEase(Ease::Linear)).SetLoops(3, LoopType::Incremental);
    // The second loop starts from the 10 where the first ended and adds half of another 10. The
    // inner tween has no loops of its own; the sequence's loop shifts it.
    Run(1.5);
    EXPECT_FLOAT_EQ(v, 15.0f);
    Run(1.5);
    EXPECT_FLOAT_EQ(v, 30.0f);
}

TEST_F(TweenTest, RestartingSequenceRewindsAndRunsItsCallbacksEachLoop) {
    float v = 0.0f;
    int atStart = 0;
    Sequence s = Tweens::Sequence();
    s.AppendCallback([&] { ++atStart; }).Append(TweenValue(v, 10.0f, 1.0f).SetEase(Ease::Linear)).SetLoops(3);
    Run(1.5);
    EXPECT_FLOAT_EQ(v, 5.0f);
    // The callback at 0 has run at 0 s and again when the second loop began at 1 s.
    EXPECT_EQ(atStart, 2);
    Run(1.5);
    EXPECT_FLOAT_EQ(v, 10.0f);
    // Reaching the end at 3 s must not open a fourth loop, so the count stays at 3 and v rests at
    // 10.
    EXPECT_EQ(atStart, 3);
}

TEST_F(TweenTest, YoyoSequencePlaysItsTimeLineBackwards) {
    float a = 0.0f, b = 0.0f;
    Sequence s = Tweens::Sequence();
    s.Append(TweenValue(a, 10.0f, 1.0f).SetEase(Ease::Linear))
        .Append(TweenValue(b, 10.0f, 1.0f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    // The 2 s time line has turned round and stands at 1.5 s: a is still at its end, b halfway.
    Run(2.5); // back half a second into the second tween
    EXPECT_FLOAT_EQ(a, 10.0f);
    EXPECT_FLOAT_EQ(b, 5.0f);
    Run(1.0);
    EXPECT_FLOAT_EQ(a, 5.0f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    // After an even number of yoyo loops the sequence ends at its beginning, with both values back
    // at 0.
    Run(0.5);
    EXPECT_FLOAT_EQ(a, 0.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceRefusesItemsOnceStartedAndTweensAlreadyRunning) {
    float v = 0.0f, w = 0.0f;
    Tween running = TweenValue(w, 1.0f, 1.0f);
    Frames(1);
    Sequence s = Tweens::Sequence();
    s.AppendInterval(1.0f);
    s.Append(running); // already started: refused
    EXPECT_EQ(Debug::ErrorCount(), 1);
    // This frame starts the sequence, and from here on its time line is closed to new items.
    Frames(1);
    s.Append(TweenValue(v, 1.0f, 1.0f)); // the sequence has started: refused
    EXPECT_EQ(Debug::ErrorCount(), 2);
    EXPECT_TRUE(running.IsActive());
    Frames(1);
    EXPECT_GT(w, 0.0f);
    EXPECT_GT(v, 0.0f); // a refused tween is not lost: it runs on its own
}

TEST_F(TweenTest, NestedTweenIgnoresControlsOfItsOwn) {
    float v = 0.0f;
    Tween inner = TweenValue(v, 10.0f, 1.0f).SetEase(Ease::Linear);
    Sequence s = Tweens::Sequence();
    s.Append(inner);
    Frames(4);
    // While nested, the tween is controlled by its sequence alone. An obeyed Pause or Kill would
    // leave v at 5, and an obeyed Complete would end the tween early.
    inner.Pause();
    inner.Kill();
    inner.Complete();
    EXPECT_TRUE(inner.IsActive());
    EXPECT_TRUE(inner.IsPlaying());
    Frames(4);
    EXPECT_FLOAT_EQ(v, 10.0f);
    EXPECT_FALSE(inner.IsActive()); // gone with its sequence
    // The records of both the sequence and its nested tween must be given back.
    EXPECT_EQ(TweenManager::UsedRecordCount(), 0);
}

TEST_F(TweenTest, SequenceInsideASequenceRunsOnItsParentsTimeLine) {
    float a = 0.0f, b = 0.0f, c = 0.0f;
    Sequence inner = Tweens::Sequence();
    inner.Append(TweenValue(a, 10.0f, 0.5f).SetEase(Ease::Linear))
        .Append(TweenValue(b, 10.0f, 0.5f).SetEase(Ease::Linear))
        .OnComplete(Note("inner complete"));
    Sequence outer = Tweens::Sequence();
    outer.AppendInterval(0.25f).Append(inner).Append(TweenValue(c, 10.0f, 0.5f).SetEase(Ease::Linear));
    outer.SetLoops(2).OnComplete(Note("outer complete"));
    // 0.25 of interval, 1 for the inner sequence and 0.5 for c. The loops are not counted in.
    EXPECT_FLOAT_EQ(outer.Duration(), 1.75f);
    Run(1.0); // 0.75 into the inner sequence
    EXPECT_FLOAT_EQ(a, 10.0f);
    EXPECT_FLOAT_EQ(b, 5.0f);
    EXPECT_FLOAT_EQ(c, 0.0f);
    // 2 s in all is 0.25 s past the first loop of 1.75 s, just where the interval ends and the
    // inner sequence begins again.
    Run(1.0); // 0.25 into the second loop: everything back at its start
    EXPECT_FLOAT_EQ(a, 0.0f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    EXPECT_FLOAT_EQ(c, 0.0f);
    Run(1.5);
    EXPECT_FLOAT_EQ(c, 10.0f);
    // The inner sequence completes once in each outer loop, the outer one only after its last.
    EXPECT_EQ(events, (std::vector<std::string>{"inner complete", "inner complete", "outer complete"}));
}

TEST_F(TweenTest, DelaysOfASequenceAndOfItsTweensAddUp) {
    float v = 0.0f;
    Sequence s = Tweens::Sequence();
    s.Append(TweenValue(v, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f)).SetDelay(0.25f);
    // The tween's delay takes up room on the time line (0.5 + 1), while the sequence's own 0.25 s
    // is left out. The move therefore begins at 0.75 s.
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    Run(0.75);
    EXPECT_FLOAT_EQ(v, 0.0f);
    Run(0.5);
    EXPECT_FLOAT_EQ(v, 5.0f);
}

TEST_F(TweenTest, ZeroLengthTweenInASequenceSnapsWhereItStands) {
    float v = 0.0f;
    Sequence s = Tweens::Sequence();
    s.Append(TweenValue(v, 50.0f, 0.0f)).Append(TweenValue(v, 100.0f, 1.0f).SetEase(Ease::Linear)).SetLoops(2);
    Frames(1);
    // The snap to 50 takes no time, so the whole 0.125 s goes to the move: 50 + 50 * 0.125 =
    // 56.25.
    EXPECT_FLOAT_EQ(v, 56.25f);
    Run(1.0); // into the second loop: the snap again, then 0.125 s of the move
    EXPECT_FLOAT_EQ(v, 56.25f);
}
