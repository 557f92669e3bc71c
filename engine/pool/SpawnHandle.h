// What a pool's spawn returns: the instance for as long as this spawn is out.
// Once the instance goes back to its pool (or is destroyed), the handle reads
// none, even after the same instance is taken again by another spawn.
#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/pool/PooledObject.h"

namespace eng {

class SpawnHandle {
public:
    SpawnHandle() = default;
    SpawnHandle(GameObject* instance, PooledObject* mark)
        : instance(instance), mark(mark), generation(mark ? mark->Generation() : 0) {}

    // This spawn is still out.
    bool IsOut() const {
        PooledObject* m = mark.Get();
        return m != nullptr && m->IsOut() && m->Generation() == generation;
    }
    GameObject* gameObject() const { return IsOut() ? instance.Get() : nullptr; }
    Transform* transform() const {
        GameObject* go = gameObject();
        return go ? go->transform() : nullptr;
    }
    template <class T>
    T* GetComponent() const {
        GameObject* go = gameObject();
        return go ? go->GetComponent<T>() : nullptr;
    }
    uint32_t Generation() const { return generation; }

private:
    Ref<GameObject> instance;
    Ref<PooledObject> mark;
    uint32_t generation = 0;
};

}  // namespace eng
