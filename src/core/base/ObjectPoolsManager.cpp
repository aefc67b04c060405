/*
 * Routes spawns and despawns to the pool of the right template. Spawn makes the root and the pool
 * on first need, then records in objectsDictionary which pool the instance came from. Despawn uses
 * that record to find the way back without searching.
 */
#include "core/base/ObjectPoolsManager.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

using namespace engine;

GameObject* ObjectPoolsManager::Spawn(GameObject* poolTemplate, Vector3 position, const Quaternion& rotation,
                                      Transform* parent) {
    if (!poolTemplate || !poolTemplate->IsAlive()) return nullptr;
    InitPoolsRoot();
    ObjectPool* pool = GetOrCreatePool(poolTemplate);
    GameObject* object = pool->Spawn(position, rotation, parent);
    if (!object) return nullptr;
    // An object that went back through its pool directly and comes out again gets a fresh entry.
    objectsDictionary[object] = Ref<ObjectPool>(pool);
    return object;
}

void ObjectPoolsManager::InitPoolsRoot() {
    if (poolsRoot) return;
    // Reached on first use or when the old root is gone. The pools lived under that root, so their
    // list and the records pointing at them are dropped with it.
    objectPoolsList.clear();
    objectsDictionary.clear();
    GameObject* root = GameObject::Create(poolsRootName);
    poolsRoot = Ref<GameObject>(root);
    // Without a GameRoot the pools root stays where it was created.
    if (GameObject* gameRoot = GameObject::Find("GameRoot")) root->transform()->SetParent(gameRoot->transform(), true);
}

ObjectPool* ObjectPoolsManager::GetOrCreatePool(GameObject* poolTemplate) {
    if (ObjectPool* found = FindPool(poolTemplate)) return found;
    GameObject* holder = GameObject::Create("ObjectPool" + poolTemplate->name());
    auto* pool = holder->AddComponent<ObjectPool>();
    pool->poolTemplate = Ref<GameObject>(poolTemplate);
    holder->transform()->SetParent(poolsRoot->transform(), true);
    objectPoolsList.emplace_back(pool);
    return pool;
}

ObjectPool* ObjectPoolsManager::FindPool(const GameObject* poolTemplate) const {
    if (!poolTemplate) return nullptr;
    for (const auto& pool : objectPoolsList) {
        // Compares the object itself, so two templates with the same name get separate pools.
        if (pool && pool->poolTemplate.get() == poolTemplate) return pool.get();
    }
    return nullptr;
}

// The slow way, searching the in-use list of each pool, for instances that have no entry in
// objectsDictionary.
ObjectPool* ObjectPoolsManager::FindPoolByObject(const GameObject* object) const {
    if (!object) return nullptr;
    for (const auto& pool : objectPoolsList) {
        if (!pool) continue;
        for (const auto& used : pool->usedObjectList) {
            if (used.get() == object) return pool.get();
        }
    }
    return nullptr;
}

void ObjectPoolsManager::Despawn(GameObject* object) {
    if (!object || !object->IsAlive()) return;
    ObjectPool* pool = nullptr;
    if (auto it = objectsDictionary.find(object); it != objectsDictionary.end()) {
        pool = it->second.get();
        // Removed before the pool takes the instance back, so the dictionary lists only what is
        // still handed out through this manager.
        objectsDictionary.erase(it);
    } else {
        pool = FindPoolByObject(object);
    }
    if (!pool) return;
    pool->Despawn(object);
}

void ObjectPoolsManager::DespawnAll() {
    inUseObjects.clear();
    // Works from a copy because Despawn erases from objectsDictionary, which would invalidate the
    // iterator of a loop running over it.
    for (const auto& [object, pool] : objectsDictionary) inUseObjects.emplace_back(const_cast<GameObject*>(object));
    for (const auto& object : inUseObjects) Despawn(object.get());
}
