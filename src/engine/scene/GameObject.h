#pragma once

#include "engine/scene/Object.h"
#include "engine/scene/Quaternion.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Vector3.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Component;
class Transform;

// A node of the scene: a name, an active flag, a transform (always its first component) and
// further components. Objects are owned by the Scene; code holds them by raw pointer within a
// call and by Ref<GameObject> across frames.
//
// Template objects (loaded from *.prefab files) are "assets": they live outside the scene, run
// no life cycle, are never found by Find, and are only copied by Instantiate.
class GameObject : public Object {
public:
    enum class TransformKind { Plain, Rect };

    // A new object at the top level of the scene.
    static GameObject* Create(std::string name, TransformKind kind = TransformKind::Plain);
    // A new template object outside the scene (used by the template reader).
    static GameObject* CreateAsset(std::string name, TransformKind kind = TransformKind::Rect);

    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Transform* transform() const { return transform_; }
    bool IsAsset() const { return asset_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool value);

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then its children depth first in sibling order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Takes ownership of a component made elsewhere (the template reader, Instantiate).
    Component* AttachComponent(std::unique_ptr<Component> component);

    // Calls the named method on every component of this object that declares it; no receiver
    // is required.
    void SendMessage(const std::string& method);

    // Finds an active object of the scene by name, or by path from a top-level object
    // ("GameRoot/UICamera/Canvas"); nullptr when there is none.
    static GameObject* Find(const std::string& nameOrPath);
    // Destroys the object with its children (components: see Component). Refs to them turn
    // false at once; the memory is freed at the end of the frame.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    // Marks a top-level object to survive Scene::UnloadScene.
    static void DontDestroyOnLoad(GameObject* object);
    bool keepOnLoad() const { return keepOnLoad_; }
    // A deep copy of `original`, named original's name + "(Clone)", with the same local
    // placement under `parent` (the top level when parent is null). The copy wakes up at once
    // when it is active in the hierarchy.
    static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
    static GameObject* Instantiate(const GameObject* original, Vector3 position, const Quaternion& rotation,
                                   Transform* parent);
    // Turns template trees into top-level scene objects (the scene file): all of them are
    // placed first, then each is woken in order.
    static void MoveIntoScene(const std::vector<GameObject*>& assetRoots);

private:
    friend class Scene;
    friend class Transform;
    GameObject(std::string name, TransformKind kind, bool asset);
    static GameObject* CloneTree(const GameObject* original, bool asset);
    void PrepareComponent(Component* c, bool cloned);
    void ActivateComponent(Component* c);
    // Calls Awake/OnEnable or OnDisable on this subtree after a change of activity.
    void PropagateActivity(bool nowActive);
    void CollectSubtree(std::vector<GameObject*>& out, bool onlyActiveSelf) const;

    std::string name_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool asset_ = false;
    bool keepOnLoad_ = false;
    bool destroying_ = false; // inside Destroy (its hooks are running)

    // activeInHierarchy is asked for many times a frame (every update, every routine), so it
    // is cached. Every change of an own flag or of a parent bumps the epoch, which makes every
    // cached value stale at once; each is worked out again on its next use.
    static void HierarchyChanged() { ++hierarchyEpoch_; }
    static inline uint64_t hierarchyEpoch_ = 1;
    mutable uint64_t activeEpoch_ = 0;
    mutable bool activeCached_ = false;
};

} // namespace engine

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    if constexpr (std::is_copy_constructible_v<T>) {
        raw->cloner_ = [](const Component& c) -> Component* { return new T(static_cast<const T&>(c)); };
    } else {
        raw->cloner_ = [](const Component&) -> Component* {
            throw std::logic_error("this component cannot be copied by Instantiate");
        };
    }
    AttachComponent(std::move(component));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (!c->IsAlive()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (!c->IsAlive()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<GameObject*> all;
    CollectSubtree(all, !includeInactive);
    for (GameObject* g : all) {
        if (T* t = g->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<GameObject*> all;
    CollectSubtree(all, !includeInactive);
    std::vector<T*> out;
    for (GameObject* g : all) {
        for (T* t : g->GetComponents<T>()) out.push_back(t);
    }
    return out;
}

} // namespace engine
