// Convenience calls on the named pools. The game reaches the pools directly;
// this wrapper is part of the utility layer and has no callers.
#pragma once

#include <string>

#include "engine/pool/PoolRegistry.h"
#include "engine/pool/PoolSettings.h"

class PoolUtils {
public:
    static eng::Transform* Spawn(const std::string& templateName, const glm::vec3& position,
                                 const glm::quat& rotation, const std::string& pool_key);
    static eng::Transform* Spawn(eng::Transform* templateObject, const glm::vec3& position,
                                 const glm::quat& rotation, const std::string& pool_key);
    template <class T>
    static T* Spawn(const std::string& templateName, const glm::vec3& position, const glm::quat& rotation,
                    const std::string& pool_key) {
        eng::Transform* t = Spawn(templateName, position, rotation, pool_key);
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }
    template <class T>
    static T* Spawn(eng::Transform* templateObject, const glm::vec3& position, const glm::quat& rotation,
                    const std::string& pool_key) {
        eng::Transform* t = Spawn(templateObject, position, rotation, pool_key);
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }

    // Only for an active instance; returns it now (every return goes under the pool's own object).
    static void Despawn(eng::Transform* instance, bool resetParent, const std::string& pool_key);
    // Only for an active instance; the pool's own delayed return.
    static void Despawn(eng::Transform* instance, float delay, const std::string& pool_key);

    static void AddToPool(const eng::PoolSettings& templatePool, const std::string& pool_key);
    // At once when the pool exists, otherwise when a pool of that name is made.
    static void AddToPoolSafe(const eng::PoolSettings& templatePool, const std::string& pool_key);
};
