// What the area skills share beyond the round searches of
// ForEachAttackableAround: the box ahead of the caster, whose colliders are
// held by handle because a hit may kill and a death may take colliders with
// it, and the fighter each belongs to (its own object or its nearest
// ancestor); the hit and the status effect put on a victim. The damage goes
// through the caster's combat part, which drops victims the caster may not
// attack.
#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/LayerMask.h"

class Entity;
class StatusEffectData;
namespace eng {
class Collider;
}

class SkillHits {
public:
    using Found = std::vector<eng::Ref<eng::Collider>>;
    using Hit = std::function<void(Entity* victim, eng::Collider* collider)>;

    // The box ahead of the caster: from its position to `range` ahead,
    // `width` wide and 2 high, turned as the caster.
    static Found FrontBox(const Entity& caster, float range, float width, eng::LayerMask layers);
    // Each collider still there that belongs to a fighter, in the order found.
    static void ForEachEntity(const Found& found, const Hit& hit);

    static void Damage(Entity* caster, Entity* victim, float percentDamage, float stunChance = 0,
                       float stunTime = 0);
    // Puts `effect` on the victim, when both are set.
    static void Apply(Entity* victim, StatusEffectData* effect);
};
