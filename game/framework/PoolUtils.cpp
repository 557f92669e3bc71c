/*
 * Forwards spawn, despawn and settings calls to a pool looked up by name on each call. All but
 * AddToPoolSafe go through PoolNamed, which logs an unknown name, and the call then does nothing
 * or returns null.
 */
#include "game/framework/PoolUtils.h"

#include "engine/core/Log.h"

namespace {
eng::Pool* PoolNamed(const std::string& key) {
    eng::Pool* pool = eng::PoolRegistry::Get(key);
    if (pool == nullptr) eng::Log::Error("PoolUtils: no pool named " + key);
    return pool;
}
}  // namespace

eng::Transform* PoolUtils::Spawn(const std::string& templateName, const glm::vec3& position,
                                 const glm::quat& rotation, const std::string& pool_key) {
    eng::Pool* pool = PoolNamed(pool_key);
    return pool ? pool->Spawn(std::string_view(templateName), position, rotation).transform() : nullptr;
}

eng::Transform* PoolUtils::Spawn(eng::Transform* templateObject, const glm::vec3& position,
                                 const glm::quat& rotation, const std::string& pool_key) {
    eng::Pool* pool = PoolNamed(pool_key);
    // The pool is looked up first, so a wrong key is logged even when the template is null.
    if (pool == nullptr || templateObject == nullptr) return nullptr;
    return pool->Spawn(templateObject->gameObject(), position, rotation).transform();
}

// The unnamed flag only selects this overload. An inactive instance is ignored before the lookup,
// so nothing is logged for it.
void PoolUtils::Despawn(eng::Transform* instance, bool, const std::string& pool_key) {
    if (instance == nullptr || !instance->gameObject()->activeInHierarchy()) return;
    if (eng::Pool* pool = PoolNamed(pool_key)) pool->Despawn(instance->gameObject());
}

// The delay must be passed as a float: an int or double converts equally well to bool, which makes
// the call ambiguous.
void PoolUtils::Despawn(eng::Transform* instance, float delay, const std::string& pool_key) {
    if (instance == nullptr || !instance->gameObject()->activeInHierarchy()) return;
    if (eng::Pool* pool = PoolNamed(pool_key)) pool->Despawn(instance->gameObject(), delay);
}

void PoolUtils::AddToPool(const eng::PoolSettings& templatePool, const std::string& pool_key) {
    if (eng::Pool* pool = PoolNamed(pool_key)) pool->AddSettings(templatePool);
}

void PoolUtils::AddToPoolSafe(const eng::PoolSettings& templatePool, const std::string& pool_key) {
    eng::PoolRegistry::AddSettings(pool_key, templatePool);
}
