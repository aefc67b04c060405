/*
 * Pins down the order of work inside one frame and what happens when the hook list changes while
 * it is being run. Hooks, an Update, a timed call and a routine write to one shared log, so the
 * order of its entries is the order of the phases.
 */
#include "SceneFixture.h"

using namespace engine;

namespace {
class Marker : public Component {
public:
    Marker() { DeclareMethod("Timed", &Marker::Timed); }
    void Update() override { log->push_back("update"); }
    void Timed() { log->push_back("timed call"); }
    Routine Steps() {
        for (;;) {
            co_await WaitForNextFrame{};
            log->push_back("routine");
        }
    }
    std::vector<std::string>* log = nullptr;
};
} // namespace

TEST_F(SceneTest, FramePhasesRunInTheirFixedOrder) {
    std::vector<std::string>& log = journal;
    std::vector<Scene::HookId> hooks;
    // Listed out of frame order on purpose of the check: the log must follow the phases, not the
    // order in which the hooks were added.
    const std::pair<FramePhase, const char*> phases[] = {
        {FramePhase::Draw, "draw"},
        {FramePhase::Tweens, "tweens"},
        {FramePhase::Input, "input"},
        {FramePhase::LoadCompletions, "loads"},
        {FramePhase::Animations, "animations"},
        {FramePhase::Pointer, "pointer"},
    };
    for (auto [phase, name] : phases) {
        hooks.push_back(Scene::Get().AddHook(phase, [&log, name = std::string(name)] { log.push_back(name); }));
    }
    auto* m = GameObject::Create("M")->AddComponent<Marker>();
    m->log = &log;
    // Steps runs up to its first co_await right here and logs nothing; its first entry comes when
    // the next frame resumes it.
    m->StartCoroutine(m->Steps());
    m->Invoke("Timed", 0.0f);
    Frames(1);
    for (Scene::HookId id : hooks) Scene::Get().RemoveHook(id);
    EXPECT_EQ(log, (std::vector<std::string>{"input", "pointer", "update", "timed call", "routine", "loads", "tweens",
                                             "animations", "draw"}));
    log.clear();
    Frames(1);
    // With the hooks removed and the timed call spent after one run, just the update and the
    // routine repeat.
    EXPECT_EQ(log, (std::vector<std::string>{"update", "routine"}));
}

TEST_F(SceneTest, HookThatRemovesItselfOrAddsAnotherIsSafe) {
    int runs = 0, added = 0, next = 0;
    Scene::HookId self = 0, other = 0;
    // The id is captured by reference because it is assigned after AddHook returns, before a frame
    // can run the hook. The callable must also stay alive after removing itself, since the
    // following line still uses its captures.
    self = Scene::Get().AddHook(FramePhase::Input, [&] {
        ++runs;
        Scene::Get().RemoveHook(self);
        other = Scene::Get().AddHook(FramePhase::Input, [&] { ++added; });
    });
    Scene::HookId after = Scene::Get().AddHook(FramePhase::Input, [&] { ++next; });
    Frames(3);
    Scene::Get().RemoveHook(other);
    Scene::Get().RemoveHook(after);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(next, 3); // not skipped when the hook before it went away
    EXPECT_EQ(added, 3); // added during the pass: runs in that same pass, then every frame
    Frames(1);
    EXPECT_EQ(next, 3);
}
