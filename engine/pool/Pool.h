// One named pool of instances of templates. Spawning takes an idle instance
// of the template (making one when none is idle), places it and activates it;
// despawning deactivates it and parks it under the pool's own object, so that
// destroying its former parent cannot destroy it. Made and destroyed through
// PoolRegistry; effects, payloads and sounds are its callers.
#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/pool/PoolSettings.h"
#include "engine/pool/PooledObject.h"
#include "engine/pool/SpawnHandle.h"

namespace eng {

class Pool final : public Object {
public:
    explicit Pool(std::string name);
    ~Pool() override;
    std::string TypeName() const override { return "Pool"; }

    const std::string& name() const { return poolName; }
    // The pool's own object: inactive, kept across scene loads, parent of every idle instance.
    Transform* transform();

    // An instance of the template at that world position and rotation, under
    // `parent` when given; the template may be given by any of its components.
    SpawnHandle Spawn(GameObject* templateObject, const glm::vec3& position, const glm::quat& rotation,
                      Transform* parent = nullptr);
    SpawnHandle Spawn(Component* templatePart, const glm::vec3& position, const glm::quat& rotation,
                      Transform* parent = nullptr);
    // A template this pool already knows, by its name.
    SpawnHandle Spawn(std::string_view templateName, const glm::vec3& position, const glm::quat& rotation,
                      Transform* parent = nullptr);

    // Back to the pool now, or after `delaySeconds` of scaled time. A delayed
    // return applies only to the spawn that is out when it is asked for. An
    // instance that is not out is ignored; one of another pool goes back to its own.
    void Despawn(GameObject* instance);
    void Despawn(GameObject* instance, float delaySeconds);
    void Despawn(Component* instancePart) { Despawn(instancePart ? instancePart->gameObject() : nullptr); }
    void Despawn(Component* instancePart, float delaySeconds) {
        Despawn(instancePart ? instancePart->gameObject() : nullptr, delaySeconds);
    }
    void Despawn(const SpawnHandle& spawn);
    void Despawn(const SpawnHandle& spawn, float delaySeconds);

    // Made by this pool and out now.
    bool IsSpawned(const GameObject* instance) const;
    void AddSettings(const PoolSettings& settings);
    // Live instances of a template, out or idle.
    int InstanceCount(const GameObject* templateObject) const;

private:
    friend class PoolRegistry;
    struct Prefab {
        Ref<GameObject> source;
        int limit = 0;
        std::vector<Ref<PooledObject>> all;
        std::vector<Ref<PooledObject>> idle;
    };
    struct PendingReturn {
        Ref<PooledObject> mark;
        uint32_t generation;
        double due;
    };

    Prefab* FindPrefab(const GameObject* source) const;
    // Index of the template's entry, made on first use.
    int PrefabIndex(GameObject* source);
    PooledObject* MakeInstance(Prefab& prefab, int index);
    PooledObject* TakeIdle(Prefab& prefab, int index);
    static PooledObject* MarkOf(const GameObject* instance);
    void Return(PooledObject* mark);
    void Schedule(PooledObject* mark, uint32_t generation, float delaySeconds);
    void Tick(double now);
    // Despawns what is out and destroys every instance and the pool's object.
    void Retire();

    std::string poolName;
    std::vector<std::unique_ptr<Prefab>> prefabs;
    std::vector<PendingReturn> pending;
    Ref<GameObject> root;
    bool retired = false;
};

}  // namespace eng
