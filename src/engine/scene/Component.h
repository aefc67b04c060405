#pragma once

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

#include <any>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// A piece of behaviour or data attached to a GameObject.
//
// Life cycle, in order: Awake (once, when the object is first active in the hierarchy),
// OnEnable / OnDisable (whenever the component starts or stops being active and enabled),
// Start (once, before its first Update), Update (every frame while active and enabled),
// OnDestroy (when the component or its object is destroyed, if it had woken).
//
// Components are copied when their object is instantiated (the copy constructor is used), so a
// component binds references to its own children in Awake or in an init hook, not at
// construction; named methods and routines are declared through member pointers, which stay
// right in the copy.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject* gameObject() const { return owner_; }
    Transform* transform() const;
    const std::string& name() const;

    template <class T>
    T* GetComponent() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Named methods, for SendMessage and Invoke. Declare them in the constructor:
    //   DeclareMethod("OnSpawn", &UICard::OnSpawn);
    template <class T>
    void DeclareMethod(std::string name, void (T::*method)()) {
        static_assert(std::is_base_of_v<Component, T>);
        methods_.push_back({std::move(name), [method](Component* self) { (static_cast<T*>(self)->*method)(); }});
    }
    // Calls the named method; false when this component declares none of that name.
    bool CallMethod(const std::string& name);
    bool HasMethod(const std::string& name) const;

    // Calls the named method after `delay` seconds of game time. The call happens even if the
    // object has been deactivated meanwhile, but not if the component has been destroyed.
    void Invoke(const std::string& method, float delay);
    void CancelInvoke();

    // Routines started by name: declare them in the constructor,
    //   DeclareRoutine("ShowTip", &GameRoot::ShowTip);   // Routine GameRoot::ShowTip(std::string)
    // and start them with StartCoroutine("ShowTip", std::string("...")); the argument types must
    // match the declaration exactly (after decay), else std::invalid_argument is thrown.
    template <class T, class... Args>
    void DeclareRoutine(std::string name, Routine (T::*method)(Args...)) {
        static_assert(std::is_base_of_v<Component, T>);
        std::function<Routine(Component*, std::decay_t<Args>...)> fn = [method](Component* self,
                                                                                std::decay_t<Args>... args) {
            return (static_cast<T*>(self)->*method)(std::move(args)...);
        };
        routines_.push_back({std::move(name), std::any(std::move(fn))});
    }
    template <class... Args>
    void StartCoroutine(const std::string& name, Args&&... args) {
        using Fn = std::function<Routine(Component*, std::decay_t<Args>...)>;
        for (auto& [n, any] : routines_) {
            if (n != name) continue;
            Fn* fn = std::any_cast<Fn>(&any);
            if (!fn) throw std::invalid_argument("routine " + name + " started with other argument types");
            StartCoroutine((*fn)(this, std::forward<Args>(args)...));
            return;
        }
        throw std::invalid_argument("no routine named " + name);
    }
    void StartCoroutine(Routine routine);
    void StopAllCoroutines();

    // Life-cycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDestroy() {}

    // Used by GameObject::Instantiate: a copy of this component (not yet attached).
    std::unique_ptr<Component> Clone() const { return std::unique_ptr<Component>(cloner_(*this)); }

private:
    friend class GameObject;
    friend class Scene;
    using Cloner = Component* (*)(const Component&);

    GameObject* owner_ = nullptr;
    Cloner cloner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;
    std::vector<std::pair<std::string, std::function<void(Component*)>>> methods_;
    std::vector<std::pair<std::string, std::any>> routines_;
};

} // namespace engine

#include "engine/scene/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->template GetComponent<T>() : nullptr;
}
} // namespace engine
