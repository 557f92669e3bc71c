// What the skills and their payloads share of the "GameEffect" pool: taking a
// template out (for a while, or until its user returns it), giving an object
// back, the anchors of a caster's body they launch from, and the sounds they
// play at a transform.
#pragma once

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/pool/Pool.h"
#include "engine/pool/SpawnHandle.h"
#include "game/data/GameEnums.h"
#include "game/services/SoundManager.h"

class Entity;

class PayloadPool {
public:
    // Seconds a hit effect stays on its victim's body.
    static constexpr float kBeHitSeconds = 2;
    // None until the game manager has built it.
    static eng::Pool* Get();
    // A copy of the template, out until its user returns it, under `parent`
    // when given (a trail that follows its caster); none without a template
    // or a pool.
    static eng::SpawnHandle Spawn(eng::GameObject* effect, const glm::vec3& at, const glm::quat& rotation,
                                  eng::Transform* parent = nullptr);
    // A copy that goes back by itself after `seconds`.
    static eng::SpawnHandle SpawnFor(eng::GameObject* effect, const glm::vec3& at, const glm::quat& rotation,
                                     float seconds, eng::Transform* parent = nullptr);
    // On the victim's body collider at its point nearest the victim's centre,
    // unturned, going back after `seconds`; nothing without a victim or body.
    static void SpawnOnBody(eng::GameObject* effect, const Entity* victim, float seconds);
    // Back now, or after `seconds` of game time; only while it is out.
    static void Return(eng::GameObject* instance);
    // Back now while this spawn is still out (an effect already returned, or
    // taken again by someone else, is left alone); forgotten either way.
    static void Return(eng::SpawnHandle& spawn);
    static void ReturnAfter(eng::GameObject* instance, float seconds);
    // The same for one spawn: nothing once it is back, even when its object
    // has been taken out again by another user.
    static void Return(const eng::SpawnHandle& spawn);
    static void ReturnAfter(const eng::SpawnHandle& spawn, float seconds);

    // The anchor's world position on the caster's body; when its body has no
    // such anchor, the top of its body for the hat, else its centre.
    static glm::vec3 AnchorPoint(const Entity& caster, EquipmentPosition anchor);
    // The centre of the fighter's body collider in its own space (zero
    // without one): added to its position to aim at its body.
    static glm::vec3 BodyOffset(const Entity& fighter);
    // Moves the object onto the ground straight below it, at most 200 units
    // down on `ground`'s layers (triggers aside); false, and it stays, when
    // there is none.
    static bool DropOntoGround(eng::Transform* object, eng::LayerMask ground);
    // Plays the clip at the transform, when both are set.
    static void PlaySound(const SoundManager::Clip& clip, eng::Transform* at);
    // One tick of a standing payload: `hit` for each fighter the caster can
    // attack among the colliders within `range` of the point, nearest first,
    // each once (or only the first with `everyone` false); `hitList` notes
    // them meanwhile and is empty again after.
    static void HitAround(Entity* caster, const glm::vec3& centre, float range, eng::LayerMask layers,
                          bool everyone, std::vector<eng::Ref<Entity>>& hitList,
                          const std::function<void(Entity& caster, Entity& victim)>& hit);
    // A number as a person writes it ("0.25", "3").
    static std::string Number(float value);
    // Logs a field of the component as loaded that is refused, naming the
    // resource it came from, the component and the fault.
    static void LogRefused(const eng::Component& owner, const std::string& fault);
    // Plays every particle system of the object and under it.
    static void PlayParticles(eng::GameObject* root);
};

// Whether the hit list of a flight or a tick holds the fighter already.
bool Holds(const std::vector<eng::Ref<Entity>>& list, const Entity* entity);
