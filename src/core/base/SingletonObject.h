#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

// Base of the managers that live in the scene as components. The first Instance() makes a new
// top-level object named after the type, adds the component and calls OnInit; if that object
// is ever destroyed, the next Instance() makes a fresh one.
template <class T>
class SingletonObject : public engine::Component {
public:
    static T* Instance() {
        if (T* live = instance.get()) return live;
        std::lock_guard<std::mutex> lock(syncRoot);
        if (T* live = instance.get()) return live;
        engine::GameObject* object = engine::GameObject::Create(TypeName());
        T* component = object->AddComponent<T>();
        instance = engine::Ref<T>(component);
        static_cast<SingletonObject<T>*>(component)->OnInit();
        return component;
    }

    void OnDestroy() override {
        if (instance.get() == this) instance = nullptr;
    }

protected:
    virtual void OnInit() {}

private:
    static std::string TypeName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                    std::free);
        std::string full = status == 0 && name ? name.get() : typeid(T).name();
        size_t colon = full.rfind("::");
        return colon == std::string::npos ? full : full.substr(colon + 2);
    }

    static inline engine::Ref<T> instance;
    static inline std::mutex syncRoot;
};
