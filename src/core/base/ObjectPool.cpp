/*
 * Keeps the instances of one template in two lists, in use and ready. Spawn moves an instance to
 * the first list, making one when none is ready, and Despawn moves it back. An instance belongs to
 * one list at a time, and Despawn relies on that to recognise what this pool handed out.
 */
#include "core/base/ObjectPool.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

using namespace engine;

GameObject* ObjectPool::Spawn(Vector3 position, const Quaternion& rotation, Transform* parent) {
    // Instances destroyed behind the pool's back are forgotten rather than handed out.
    std::erase_if(unusedObjectList, [](const Ref<GameObject>& g) { return !g; });
    GameObject* object = nullptr;
    if (unusedObjectList.empty()) {
        // A new instance is placed in world space and keeps that placement under its parent; it
        // has the template's own active state.
        object = GameObject::Instantiate(poolTemplate.get(), position, rotation, parent);
        if (!object) return nullptr;
        usedObjectList.emplace_back(object);
    } else {
        // Taken from the front while Despawn appends at the back, so the longest-idle instance
        // goes first.
        object = unusedObjectList.front().get();
        unusedObjectList.erase(unusedObjectList.begin());
        usedObjectList.emplace_back(object);
        object->transform()->SetParent(parent, false);
        // For a reused instance the position and rotation are local to the parent, unlike the
        // world placement of a new one.
        object->transform()->SetLocalPosition(position);
        object->transform()->SetLocalRotation(rotation);
        object->SetActive(true);
    }
    object->SendMessage("OnSpawn");
    return object;
}

void ObjectPool::Despawn(GameObject* object) {
    if (!object || !object->IsAlive()) return;
    auto it = std::find_if(usedObjectList.begin(), usedObjectList.end(),
                           [object](const Ref<GameObject>& g) { return g.get() == object; });
    // Not in use here, which also covers a second Despawn of the same instance: it cannot enter
    // the ready list twice.
    if (it == usedObjectList.end()) return;
    unusedObjectList.emplace_back(object);
    usedObjectList.erase(it);
    // Sent while the object is still active and under its old parent.
    object->SendMessage("OnDespawn");
    object->SetActive(false);
    object->transform()->SetParent(transform(), false);
}

void ObjectPool::DespawnAll() {
    while (!usedObjectList.empty()) {
        GameObject* first = usedObjectList.front().get();
        // A destroyed instance is removed here because Despawn ignores null, and the loop would
        // then never reach an empty list.
        if (!first) {
            usedObjectList.erase(usedObjectList.begin());
            continue;
        }
        Despawn(first);
    }
}

void ObjectPool::Preload(int count) {
    if (!poolTemplate) return;
    for (int i = 0; i < count; ++i) {
        GameObject* object = GameObject::Instantiate(poolTemplate.get(), Vector3{}, Quaternion::Identity(), nullptr);
        object->SetActive(false);
        object->transform()->SetParent(transform(), false);
        // Goes straight to the ready list; "OnSpawn" is sent only when Spawn hands it out.
        unusedObjectList.emplace_back(object);
        object->SetName(poolTemplate->name());
    }
}
