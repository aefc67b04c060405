#pragma once

#include "core/base/ObjectPool.h"
#include "core/base/SingletonObject.h"
#include "engine/scene/Quaternion.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Vector3.h"

#include <map>
#include <string>
#include <vector>

// The object pools: one ObjectPool per template object (told apart by identity, not by name),
// all under "GameRoot/ObjectPools". Pooled objects are never destroyed.
class ObjectPoolsManager : public SingletonObject<ObjectPoolsManager> {
public:
    engine::Ref<engine::GameObject> poolsRoot;
    std::string poolsRootName = "ObjectPools";
    std::vector<engine::Ref<ObjectPool>> objectPoolsList;
    std::map<const engine::GameObject*, engine::Ref<ObjectPool>> objectsDictionary;
    std::vector<engine::Ref<engine::GameObject>> inUseObjects;

    // An instance of `poolTemplate` under `parent` (nullptr when the template is none). Callers
    // set the final placement themselves right after.
    engine::GameObject* Spawn(engine::GameObject* poolTemplate, engine::Vector3 position,
                              const engine::Quaternion& rotation, engine::Transform* parent);
    void Despawn(engine::GameObject* object);
    void DespawnAll();

private:
    void InitPoolsRoot();
    ObjectPool* GetOrCreatePool(engine::GameObject* poolTemplate);
    ObjectPool* FindPool(const engine::GameObject* poolTemplate) const;
    ObjectPool* FindPoolByObject(const engine::GameObject* object) const;
};
