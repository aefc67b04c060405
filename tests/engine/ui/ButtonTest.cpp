// Button click listeners: added, removed by identity, removed all; a listener may remove
// itself while the click runs.

#include "UiFixture.h"

#include "engine/ui/Button.h"

using namespace engine;

namespace {

TEST_F(UiFixture, ButtonListenersAreRemovedByIdentity) {
    GameObject* g = MakeImage("Button", nullptr, {0, 0}, {200, 100});
    auto* b = g->AddComponent<Button>();
    std::vector<int> calls;
    // The returned id is what identifies the listener later, as lambdas cannot be compared.
    auto first = b->onClick.AddListener([&] { calls.push_back(1); });
    b->onClick.AddListener([&] { calls.push_back(2); });
    Click(At(0, 0));
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));

    EXPECT_TRUE(b->onClick.RemoveListener(first));
    EXPECT_FALSE(b->onClick.RemoveListener(first)); // already gone
    calls.clear();
    Click(At(0, 0));
    // The second listener must survive the removal of the first.
    EXPECT_EQ(calls, (std::vector<int>{2}));

    b->onClick.RemoveAllListeners();
    calls.clear();
    Click(At(0, 0));
    EXPECT_TRUE(calls.empty());
}

TEST_F(UiFixture, ButtonListenerMayRemoveItselfDuringTheClick) {
    GameObject* g = MakeImage("Button", nullptr, {0, 0}, {200, 100});
    auto* b = g->AddComponent<Button>();
    int once = 0, always = 0;
    // Declared before the listener and captured by reference, because the id is known only once
    // AddListener has returned.
    UiEvent<>::ListenerId id = 0;
    id = b->onClick.AddListener([&] {
        ++once;
        b->onClick.RemoveListener(id);
    });
    b->onClick.AddListener([&] { ++always; });
    // The first press runs both listeners, even though one removes itself midway; the second press
    // runs only the other, giving 1 and 2.
    b->Press();
    b->Press();
    EXPECT_EQ(once, 1);
    EXPECT_EQ(always, 2);
}

TEST_F(UiFixture, InstantiatedButtonStartsWithoutTheOriginalsListeners) {
    GameObject* g = MakeImage("Button", nullptr, {0, 0}, {200, 100});
    int clicks = 0;
    g->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    GameObject* copy = GameObject::Instantiate(g, canvasObject->transform());
    // Pressing the copy must not reach the lambda added to the original, so clicks stays 0.
    copy->GetComponent<Button>()->Press();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(copy->GetComponent<Button>()->onClick.listenerCount(), 0u);
}

} // namespace
