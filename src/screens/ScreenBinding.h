#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <stdexcept>
#include <string>

// Binding a screen's fields to its template's children: a missing child or component is an
// error that names the screen's template and the path, raised when the screen is made.
class ScreenBinding {
public:
    static engine::Transform* Object(engine::Transform* root, const std::string& path) {
        engine::Transform* t = path.empty() ? root : root->Find(path);
        if (!t) throw std::runtime_error(root->gameObject()->name() + " template: no " + path);
        return t;
    }
    template <class T>
    static T* Get(engine::Transform* root, const std::string& path) {
        T* c = Object(root, path)->gameObject()->GetComponent<T>();
        if (!c) throw std::runtime_error(root->gameObject()->name() + " template: " + path + " lacks a component");
        return c;
    }
};
