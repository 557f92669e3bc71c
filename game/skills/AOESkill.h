// An instant hit around the caster at the release: everyone on the skill's
// layers within its cast range and inside the cone ahead (or standing on the
// caster) takes the skill's damage once. The cone strikes built on it (the
// sword and fighting-style normal attacks) share its victim search and its
// pooled effects.
#pragma once

#include <functional>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/pool/SpawnHandle.h"
#include "game/skills/DamageSkill.h"

namespace eng {
class Collider;
}

class AOESkill : public DamageSkill {
    ENG_TYPE(AOESkill, DamageSkill)
public:
    // Optional; taken from the effect pool at the caster for 1.5 s.
    eng::Ref<eng::GameObject> effectTemplate;
    // Full opening of the cone, in degrees.
    float affectedAngle = 360;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("effectTemplate", effectTemplate);
        v("affectedAngle", affectedAngle);
    }

    void StartReleaseDamage() override;

protected:
    // Which colliders of the cast-range sphere a cone strike takes.
    struct ConeRule {
        // Only each fighter's body collider, so a fighter counts once.
        bool bodyColliderOnly = true;
        // A fighter whose position is nearer to the caster's than this counts
        // whatever its direction (0: none).
        float nearDistance = 0;
        // The caster must be allowed to attack it.
        bool attackableOnly = true;
    };
    // Visits, in the physics query's order, each collider on the skill's
    // layers within cast range of the caster that passes the cone test and the
    // rule, with the fighter it belongs to. Nothing without a caster.
    void ForEachInCone(const ConeRule& rule, const std::function<void(Entity*, eng::Collider*)>& hit);
    // A pooled copy of `effect` that goes back after 1.5 s; none without a
    // template or a pool.
    static eng::SpawnHandle SpawnEffect(eng::GameObject* effect, const glm::vec3& at,
                                        const glm::quat& rotation);
    // effectTemplate at the caster, turned as the caster.
    void SpawnEffectAtCaster();
    // effectTemplate on the victim's collider at its point nearest the
    // caster's centre, turned as the caster.
    void SpawnHitEffect(eng::Collider* collider);
    void Damage(Entity* victim, float stunChance = 0, float stunTime = 0);
};
