/*
 * Builds, copies, wakes and destroys the objects of the scene tree. The Scene owns the objects,
 * each object owns its components, and parent and child links between transforms are plain
 * pointers. A change of activity goes through PropagateActivity, which runs the hooks over a
 * snapshot of the subtree, since hooks may alter the tree. Copies are linked up completely before
 * a hook runs on them. Destroying only marks things dead and tells the Scene, so pointers held
 * further up the call stack still point to existing memory.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

GameObject::GameObject(std::string name, TransformKind kind, bool asset) : name_(std::move(name)), asset_(asset) {
    std::unique_ptr<Transform> t;
    if (kind == TransformKind::Rect) {
        t = std::make_unique<RectTransform>();
        // Clone() needs the concrete type, which the base class does not know, so the function is
        // chosen here where the type is created.
        t->cloner_ = [](const Component& c) -> Component* {
            return new RectTransform(static_cast<const RectTransform&>(c));
        };
    } else {
        t = std::make_unique<Transform>();
        t->cloner_ = [](const Component& c) -> Component* { return new Transform(static_cast<const Transform&>(c)); };
    }
    transform_ = t.get();
    transform_->owner_ = this;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, TransformKind kind) {
    GameObject* g = Scene::Get().Adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name), kind, false)));
    Scene::Get().roots_.push_back(g->transform_);
    // Counts as woken from the start, so a later activation does not call Awake on this transform.
    g->transform_->awoken_ = true;
    return g;
}

GameObject* GameObject::CreateAsset(std::string name, TransformKind kind) {
    return Scene::Get().Adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name), kind, true)));
}

bool GameObject::activeInHierarchy() const {
    if (!IsAlive()) return false;
    // A stale value is worked out from the own flag and then the parent, whose cache is refreshed
    // on the way. If the epoch moves from 7 to 8, an object stamped 7 recomputes once and then
    // answers from its cache until the next bump.
    if (activeEpoch_ != hierarchyEpoch_) {
        const Transform* parent = transform_->parent_;
        activeCached_ = activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy());
        activeEpoch_ = hierarchyEpoch_;
    }
    return activeCached_;
}

void GameObject::ActivateComponent(Component* c) {
    if (!c->IsAlive()) return;
    if (!c->awoken_) {
        // Set before the hook, so that a nested activation from inside Awake cannot call it a
        // second time.
        c->awoken_ = true;
        c->Awake();
    }
    // Everything is tested again because Awake may have destroyed or disabled the component or
    // deactivated its object.
    if (c->IsAlive() && c->enabled_ && !c->enableCalled_ && activeInHierarchy()) {
        c->enableCalled_ = true;
        c->OnEnable();
    }
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    // Stored before activation, so Awake can already find the component through its object.
    components_.push_back(std::move(component));
    if (!asset_ && activeInHierarchy()) ActivateComponent(raw);
    return raw;
}

void GameObject::CollectSubtree(std::vector<GameObject*>& out, bool onlyActiveSelf) const {
    // With the filter on, an object whose own flag is off cuts off its whole branch, including
    // children whose flags are on. The order is parent first, then children in sibling order.
    if (onlyActiveSelf && !activeSelf_) return;
    out.push_back(const_cast<GameObject*>(this));
    for (Transform* child : transform_->children_) {
        child->gameObject()->CollectSubtree(out, onlyActiveSelf);
    }
}

void GameObject::PropagateActivity(bool nowActive) {
    if (asset_) return;
    // Work on a snapshot: a hook may change the tree while we walk it. This object is
    // affected whatever its own flag (SetActive(false) has just cleared it); below it, only
    // the objects whose own flag is set change activity with it.
    std::vector<GameObject*> affected;
    affected.push_back(this);
    for (Transform* child : transform_->children_) child->gameObject()->CollectSubtree(affected, true);
    // Refs instead of raw pointers, so an object destroyed by an earlier hook reads as null and is
    // skipped.
    std::vector<Ref<GameObject>> refs(affected.begin(), affected.end());
    for (auto& ref : refs) {
        GameObject* g = ref.get();
        if (!g) continue;
        std::vector<Ref<Component>> comps;
        for (auto& c : g->components_) comps.emplace_back(c.get());
        if (nowActive) {
            for (auto& c : comps) {
                // Activity is checked before each component: if one hook switches the object off,
                // the remaining components are not woken.
                if (Component* raw = c.get(); raw && g->activeInHierarchy()) g->ActivateComponent(raw);
            }
        } else {
            Scene::Get().CancelRoutinesOf(g);
            for (auto& c : comps) {
                Component* raw = c.get();
                if (raw && raw->enableCalled_) {
                    // Cleared before the hook, so a nested disable finds nothing left to do and
                    // OnDisable runs once per OnEnable.
                    raw->enableCalled_ = false;
                    raw->OnDisable();
                }
            }
        }
    }
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    // Read before the flag changes. Under an inactive parent both readings are false, so only the
    // flag changes and no hooks run; it takes effect once the parent is active.
    bool was = activeInHierarchy();
    activeSelf_ = value;
    HierarchyChanged();
    bool now = activeInHierarchy();
    if (was != now) PropagateActivity(now);
}

void GameObject::SendMessage(const std::string& method) {
    // The list is copied because a called method may add or destroy components; ones added during
    // the send do not receive it.
    std::vector<Ref<Component>> comps;
    for (auto& c : components_) comps.emplace_back(c.get());
    for (auto& c : comps) {
        if (Component* raw = c.get()) raw->CallMethod(method);
    }
}

namespace {
GameObject* FindByName(Transform* t, const std::string& name) {
    GameObject* g = t->gameObject();
    // An inactive object hides its whole branch from the search.
    if (!g->IsAlive() || !g->activeSelf()) return nullptr;
    if (g->name() == name) return g;
    for (Transform* child : t->children()) {
        if (GameObject* found = FindByName(child, name)) return found;
    }
    return nullptr;
}
} // namespace

GameObject* GameObject::Find(const std::string& nameOrPath) {
    size_t slash = nameOrPath.find('/');
    if (slash == std::string::npos) {
        for (Transform* root : Scene::Get().roots_) {
            if (GameObject* g = FindByName(root, nameOrPath)) return g;
        }
        return nullptr;
    }
    // "GameRoot/UICamera/Canvas" splits into "GameRoot", matched against the top-level names, and
    // "UICamera/Canvas", looked up below that root. If the lookup fails or ends at an inactive
    // object, the next root of the same name is tried.
    std::string first = nameOrPath.substr(0, slash);
    for (Transform* root : Scene::Get().roots_) {
        GameObject* g = root->gameObject();
        if (!g->IsAlive() || g->name() != first) continue;
        Transform* t = root->Find(std::string_view(nameOrPath).substr(slash + 1));
        if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
    return nullptr;
}

// Works in passes over the subtree: OnDisable for every component that needs it, then OnDestroy,
// then the objects themselves are marked dead. An OnDestroy hook can therefore still reach the
// other objects of the tree, though components handled before it are already dead.
void GameObject::Destroy(GameObject* object) {
    if (!object || !object->IsAlive() || object->destroying_) return;
    std::vector<GameObject*> subtree;
    object->CollectSubtree(subtree, false);
    // A hook below may destroy (a part of) this tree again: that call finds it under way.
    for (GameObject* g : subtree) g->destroying_ = true;
    // Taken before the hooks, which could change the answer while they run.
    bool active = object->activeInHierarchy();
    // Components are walked by index: a hook may add components to its own object.
    for (GameObject* g : subtree) {
        Scene::Get().CancelRoutinesOf(g);
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (!c->IsAlive()) continue;
            if (active && c->enableCalled_) {
                c->enableCalled_ = false;
                c->OnDisable();
            }
        }
    }
    for (GameObject* g : subtree) {
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (!c->IsAlive()) continue;
            // Components that never woke, and those of templates, get no OnDestroy.
            if (c->awoken_ && !g->asset_) c->OnDestroy();
            Scene::Get().CancelTimedCalls(c);
            c->MarkDestroyed();
        }
    }
    object->transform_->DetachFromParent();
    for (GameObject* g : subtree) g->MarkDestroyed();
    HierarchyChanged();
    Scene::Get().anyDestroyed_ = true;
}

void GameObject::Destroy(Component* component) {
    if (!component || !component->IsAlive()) return;
    GameObject* owner = component->owner_;
    // An object cannot exist without its transform, so destroying the transform destroys the whole
    // object.
    if (owner && component == owner->transform_) {
        Destroy(owner);
        return;
    }
    if (component->enableCalled_) {
        component->enableCalled_ = false;
        component->OnDisable();
    }
    if (component->awoken_) component->OnDestroy();
    Scene::Get().CancelRoutines(component);
    Scene::Get().CancelTimedCalls(component);
    component->MarkDestroyed();
    Scene::Get().anyDestroyed_ = true;
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // The mark goes on the topmost ancestor, so passing a nested object keeps its entire tree.
    object->transform_->root()->gameObject()->keepOnLoad_ = true;
}

// Copies the tree recursively without running activity hooks; the caller places the result and
// wakes it. Names are taken over unchanged, and Instantiate adds its suffix to the top object
// only.
GameObject* GameObject::CloneTree(const GameObject* original, bool asset) {
    auto* copy = new GameObject(original->name_, TransformKind::Plain, asset);
    // Replace the plain transform by a copy of the original's (plain or rect).
    copy->components_.clear();
    auto t = original->transform_->Clone();
    copy->transform_ = static_cast<Transform*>(t.get());
    copy->transform_->owner_ = copy;
    copy->components_.push_back(std::move(t));
    copy->activeSelf_ = original->activeSelf_;
    HierarchyChanged();
    Scene::Get().Adopt(std::unique_ptr<GameObject>(copy));
    // Starts at 1 because slot 0 is the transform, already copied above. Destroyed components
    // awaiting release are left out.
    for (size_t i = 1; i < original->components_.size(); ++i) {
        const Component* c = original->components_[i].get();
        if (!c->IsAlive()) continue;
        auto cc = c->Clone();
        cc->owner_ = copy;
        copy->components_.push_back(std::move(cc));
    }
    for (Transform* child : original->transform_->children_) {
        if (!child->IsAlive()) continue;
        GameObject* cc = CloneTree(child->gameObject(), asset);
        cc->transform_->parent_ = copy->transform_;
        copy->transform_->children_.push_back(cc->transform_);
    }
    HierarchyChanged();
    return copy;
}

GameObject* GameObject::Instantiate(const GameObject* original, Transform* parent) {
    if (!original || !original->IsAlive()) return nullptr;
    GameObject* copy = CloneTree(original, false);
    copy->name_ = original->name_ + "(Clone)";
    // The copied transform must not keep a link to the original's parent, whose child list does
    // not contain it.
    copy->transform_->parent_ = nullptr;
    if (parent) {
        copy->transform_->parent_ = parent;
        parent->children_.push_back(copy->transform_);
    } else {
        Scene::Get().roots_.push_back(copy->transform_);
    }
    HierarchyChanged();
    // An inactive copy stays asleep until a later SetActive or a change in its parents makes it
    // active.
    if (copy->activeInHierarchy()) copy->PropagateActivity(true);
    return copy;
}

GameObject* GameObject::Instantiate(const GameObject* original, Vector3 position, const Quaternion& rotation,
                                    Transform* parent) {
    if (!original || !original->IsAlive()) return nullptr;
    GameObject* copy = CloneTree(original, false);
    copy->name_ = original->name_ + "(Clone)";
    copy->transform_->parent_ = nullptr;
    Scene::Get().roots_.push_back(copy->transform_);
    // Placed in world space first; the activity hooks run once it sits under its parent.
    bool selfActive = copy->activeSelf_;
    // With its own flag off, the copy counts as inactive under the old and the new parent alike,
    // so moving it is no change of activity.
    copy->activeSelf_ = false;
    HierarchyChanged();
    copy->transform_->SetPosition(position);
    copy->transform_->SetRotation(rotation);
    // Reparenting comes last and keeps the world placement just set, so the position and rotation
    // arguments are world values even when a parent is given.
    copy->transform_->SetParent(parent, true);
    copy->activeSelf_ = selfActive;
    HierarchyChanged();
    if (copy->activeInHierarchy()) copy->PropagateActivity(true);
    return copy;
}

void GameObject::MoveIntoScene(const std::vector<GameObject*>& assetRoots) {
    for (GameObject* root : assetRoots) {
        std::vector<GameObject*> subtree;
        root->CollectSubtree(subtree, false);
        // Must be cleared on the whole subtree before waking, because PropagateActivity returns at
        // once for a template.
        for (GameObject* g : subtree) g->asset_ = false;
        Scene::Get().roots_.push_back(root->transform_);
    }
    HierarchyChanged();
    for (GameObject* root : assetRoots) {
        // Checked per root, since the hooks of an earlier root may have destroyed or deactivated a
        // later one.
        if (root->IsAlive() && root->activeInHierarchy()) root->PropagateActivity(true);
    }
}

} // namespace engine
