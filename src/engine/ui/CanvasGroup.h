#pragma once

#include "engine/scene/Component.h"

namespace engine {

class GameObject;

// Alpha and input control for a whole subtree. The alpha multiplies down the tree with the
// alphas of the groups above (unless ignoreParentGroups); graphics are drawn with the product.
// With blocksRaycasts off, nothing in the subtree can be hit by the pointer (the pointer goes
// through to what lies below); with interactable off, buttons and toggles in the subtree stay
// hittable but do not react.
class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    // Clamped to [0, 1].
    void SetAlpha(float value);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

    // The product of the enabled groups' alphas on `object` and its ancestors.
    static float EffectiveAlpha(const GameObject* object);
    // False when an enabled group on `object` or an ancestor blocks no raycasts.
    static bool BlocksRaycastsAt(const GameObject* object);
    // False when an enabled group on `object` or an ancestor is not interactable.
    static bool InteractableAt(const GameObject* object);

private:
    float alpha_ = 1.0f;
    bool blocksRaycasts_ = true;
    bool interactable_ = true;
    bool ignoreParentGroups_ = false;
};

} // namespace engine
