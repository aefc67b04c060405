/*
 * Gives a component its view of its owner, its enable hooks, its named methods and its timed work.
 * Queries go through the owner pointer and have a fallback while there is none. Delayed calls and
 * routines are handed to the Scene with this component as the key, which is also how they are
 * cancelled.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
const std::string kNoName;
}

// Owner and life-cycle flags are left at their defaults, so a copy starts unattached and gets its
// own Awake and OnEnable.
Component::Component(const Component& other)
    : Object(other),
      cloner_(other.cloner_),
      enabled_(other.enabled_),
      methods_(other.methods_),
      routines_(other.routines_) {}

Component::~Component() = default;

Transform* Component::transform() const { return owner_ ? owner_->transform() : nullptr; }

const std::string& Component::name() const { return owner_ ? owner_->name() : kNoName; }

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && !owner_->IsAsset() && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // The new value is already stored; GameObject::ActivateComponent reads it when the object next
    // becomes active.
    if (!owner_ || owner_->IsAsset() || !owner_->activeInHierarchy() || !awoken_) return;
    if (value && !enableCalled_) {
        enableCalled_ = true;
        OnEnable();
    } else if (!value && enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

bool Component::CallMethod(const std::string& name) {
    for (auto& [n, fn] : methods_) {
        if (n == name) {
            fn(this);
            return true;
        }
    }
    return false;
}

bool Component::HasMethod(const std::string& name) const {
    for (const auto& m : methods_) {
        if (m.first == name) return true;
    }
    return false;
}

void Component::Invoke(const std::string& method, float delay) { Scene::Get().AddTimedCall(this, method, delay); }

void Component::CancelInvoke() { Scene::Get().CancelTimedCalls(this); }

void Component::StartCoroutine(Routine routine) { Scene::Get().StartRoutine(this, routine.Release()); }

void Component::StopAllCoroutines() { Scene::Get().CancelRoutines(this); }

} // namespace engine
