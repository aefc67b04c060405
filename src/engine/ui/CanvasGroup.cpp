/*
 * Works out the alpha, raycast blocking and interactability that an object gets from the canvas
 * groups on it and its ancestors. The three queries share one upward walk, nearest object first,
 * and differ in what their visitor gathers and when it stops.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/GameObject.h"

#include <algorithm>

namespace engine {

void CanvasGroup::SetAlpha(float value) { alpha_ = std::clamp(value, 0.0f, 1.0f); }

namespace {
// Visits the enabled groups from `object` upwards until one that ignores its parents; the
// visitor returns false to stop.
template <class Fn>
void ForEachGroupUp(const GameObject* object, Fn fn) {
    // A null object visits nothing, leaving each query at its default of 1 or true.
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        bool stop = false;
        for (const CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!fn(*g)) return;
            // Takes effect after the remaining groups on the same object have been visited.
            stop = stop || g->ignoreParentGroups();
        }
        if (stop) return;
    }
}
} // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* object) {
    float a = 1.0f;
    ForEachGroupUp(object, [&](const CanvasGroup& g) {
        // Alphas multiply: 0.5 inside 0.5 gives 0.25.
        a *= g.alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* object) {
    bool blocks = true;
    ForEachGroupUp(object, [&](const CanvasGroup& g) {
        // The first group that says false settles the answer.
        blocks = g.blocksRaycasts();
        return blocks;
    });
    return blocks;
}

bool CanvasGroup::InteractableAt(const GameObject* object) {
    bool interactable = true;
    ForEachGroupUp(object, [&](const CanvasGroup& g) {
        interactable = g.interactable();
        return interactable;
    });
    return interactable;
}

} // namespace engine
