/*
 * Wraps one shared effect pool so that payload code never handles a missing pool, template or
 * fighter itself. Spawns come back as handles, and the return functions take either the handle or
 * the bare object, now or after a delay. The rest are helpers the payloads share: finding anchors
 * and ground, playing sounds and particles, and hitting everyone around a point. No state is kept
 * here; the hit list used by an area hit belongs to the caller.
 */
#include "game/skills/payloads/PayloadPool.h"

#include <algorithm>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/data/GameConstant.h"
#include "game/entities/Attackables.h"
#include "game/entities/Entity.h"
#include "game/framework/PoolManagerMy.h"

// Looked up at every call rather than kept, so each user here tests the result for null before
// touching it.
eng::Pool* PayloadPool::Get() {
    return PoolManagerMy::Get(GameConstant::GAMEEFFECT_POOL);
}

eng::SpawnHandle PayloadPool::Spawn(eng::GameObject* effect, const glm::vec3& at, const glm::quat& rotation,
                                    eng::Transform* parent) {
    if (effect == nullptr) return {};
    eng::Pool* pool = Get();
    return pool != nullptr ? pool->Spawn(effect, at, rotation, parent) : eng::SpawnHandle{};
}

eng::SpawnHandle PayloadPool::SpawnFor(eng::GameObject* effect, const glm::vec3& at,
                                       const glm::quat& rotation, float seconds, eng::Transform* parent) {
    eng::SpawnHandle spawn = Spawn(effect, at, rotation, parent);
    // The return is booked right after the spawn, and the caller still gets the handle, so it can
    // give the copy back sooner.
    if (eng::Pool* pool = Get(); pool != nullptr && spawn.IsOut()) pool->Despawn(spawn, seconds);
    return spawn;
}

void PayloadPool::SpawnOnBody(eng::GameObject* effect, const Entity* victim, float seconds) {
    if (effect == nullptr || victim == nullptr || !victim->col) return;
    SpawnFor(effect, victim->col->ClosestPoint(victim->center()), glm::quat(1, 0, 0, 0), seconds);
}

// Goes by the object, not by one particular spawn of it. Where the object may have been returned
// and taken out again meanwhile, keep the handle and use that overload.
void PayloadPool::Return(eng::GameObject* instance) {
    if (instance == nullptr) return;
    if (eng::Pool* pool = Get(); pool != nullptr && pool->IsSpawned(instance)) pool->Despawn(instance);
}

// A handle variable that is not const picks this overload and is emptied, even when there is no
// pool, so a second call does nothing. Const handles and temporaries pick the const overload,
// which leaves the handle as it was.
void PayloadPool::Return(eng::SpawnHandle& spawn) {
    if (eng::Pool* pool = Get(); pool != nullptr && spawn.IsOut()) pool->Despawn(spawn);
    spawn = {};
}

void PayloadPool::ReturnAfter(eng::GameObject* instance, float seconds) {
    if (instance == nullptr) return;
    if (eng::Pool* pool = Get(); pool != nullptr && pool->IsSpawned(instance))
        pool->Despawn(instance, seconds);
}

void PayloadPool::Return(const eng::SpawnHandle& spawn) {
    if (eng::Pool* pool = Get(); pool != nullptr && spawn.IsOut()) pool->Despawn(spawn);
}

void PayloadPool::ReturnAfter(const eng::SpawnHandle& spawn, float seconds) {
    if (eng::Pool* pool = Get(); pool != nullptr && spawn.IsOut()) pool->Despawn(spawn, seconds);
}

// Tries the equipment's own transform first. Without equipment or that anchor, HAT falls back to
// the top of the body and, for example, RIGHT_HAND to its centre, so callers always get a usable
// point.
glm::vec3 PayloadPool::AnchorPoint(const Entity& caster, EquipmentPosition anchor) {
    if (const Equipment* gear = caster.equipment.Get())
        if (const eng::Transform* point = gear->GetItemEquipTransform(anchor)) return point->position();
    return anchor == EquipmentPosition::HAT ? caster.top() : caster.center();
}

glm::vec3 PayloadPool::BodyOffset(const Entity& fighter) {
    return fighter.col ? fighter.col->center() : glm::vec3(0);
}

bool PayloadPool::DropOntoGround(eng::Transform* object, eng::LayerMask ground) {
    constexpr float kGroundProbe = 200;
    if (object == nullptr) return false;
    eng::RaycastHit hit;
    // The ray starts at the object itself, so ground above it is not found. From a height of 150
    // over ground at 0 the object lands; from 250 the ground is beyond the 200 unit probe and the
    // object stays.
    if (!eng::Physics::Raycast(object->position(), {0, -1, 0}, hit, kGroundProbe, ground,
                               eng::QueryTriggerInteraction::Ignore))
        return false;
    object->SetPosition(hit.point);
    return true;
}

void PayloadPool::PlaySound(const SoundManager::Clip& clip, eng::Transform* at) {
    if (!clip || at == nullptr) return;
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayEntitySound(clip, 1, at);
}

void PayloadPool::HitAround(Entity* caster, const glm::vec3& centre, float range, eng::LayerMask layers,
                            bool everyone, std::vector<eng::Ref<Entity>>& hitList,
                            const std::function<void(Entity&, Entity&)>& hit) {
    const eng::Ref<Entity> owner(caster);
    // The callback's result steers the walk: true goes on to the next collider, false ends it.
    ForEachAttackableAround(owner, centre, range, layers, [&](Entity* victim, eng::Collider*) {
        // A fighter can own several colliders in range, so later ones of the same fighter are
        // skipped without ending the walk.
        if (Holds(hitList, victim)) return true;
        hit(*owner.Get(), *victim);
        // With a single victim wanted, the walk ends here and the list needs no entry.
        if (!everyone) return false;
        hitList.emplace_back(victim);
        return true;
    });
    // Emptied so that the next tick can hurt the same fighters again.
    hitList.clear();
}

std::string PayloadPool::Number(float value) {
    std::string text = std::to_string(value);
    // to_string writes six decimals, so there is always a point to stop at: 0.25 goes from
    // "0.250000" to "0.25", while 100 goes from "100.000000" to "100." and keeps its own zeros.
    // The bare point is dropped next.
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

void PayloadPool::LogRefused(const eng::Component& owner, const std::string& fault) {
    const eng::GameObject* root = owner.transform()->root()->gameObject();
    // An object without a resource path is named by its root object instead.
    const std::string& where = root->ResourcePath().empty() ? root->name() : root->ResourcePath();
    eng::Log::Error(where + ": " + owner.Type().ShortName() + " on '" + owner.gameObject()->name() +
                    "': " + fault + "; refused");
}

void PayloadPool::PlayParticles(eng::GameObject* root) {
    if (root == nullptr) return;
    for (eng::ParticleSystem* particles : root->GetComponentsInChildren<eng::ParticleSystem>(true))
        particles->Play(false);
}

// Compares by identity in a linear scan, which suits the short lists of one flight or tick.
bool Holds(const std::vector<eng::Ref<Entity>>& list, const Entity* entity) {
    return std::any_of(list.begin(), list.end(),
                       [entity](const eng::Ref<Entity>& e) { return e.Get() == entity; });
}
