#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Quaternion.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Vector3.h"

#include <vector>

// The instances of one template: those handed out and those ready for reuse. Lives on its own
// object "ObjectPool" + template name under the pools root. Used by ObjectPoolsManager only.
class ObjectPool : public engine::Component {
public:
    engine::Ref<engine::GameObject> poolTemplate;
    std::vector<engine::Ref<engine::GameObject>> usedObjectList;
    std::vector<engine::Ref<engine::GameObject>> unusedObjectList;

    // Hands out the instance given back longest ago, or a new one; sends it "OnSpawn".
    engine::GameObject* Spawn(engine::Vector3 position, const engine::Quaternion& rotation, engine::Transform* parent);
    // Takes back an instance this pool handed out (anything else: nothing happens); sends it
    // "OnDespawn", deactivates it and keeps it under the pool's object.
    void Despawn(engine::GameObject* object);
    void DespawnAll();
    // Makes `count` instances ready for reuse ahead of time.
    void Preload(int count);
};
