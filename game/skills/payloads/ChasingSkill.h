// The skill kind that fires one pooled Chasing projectile at its release,
// from a point of the caster's body toward the caster's target: homing
// (`followTarget`) or straight to where the target stood, hurting it on
// contact or blasting around it (`isAoe`). Its variants only pick the launch
// anchor; other skills launch and aim Chasing objects through SpawnChasing
// and Aim. A release without a target launches nothing.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/data/GameEnums.h"
#include "game/skills/DamageSkill.h"

class Chasing;

class ChasingSkill : public DamageSkill {
    ENG_TYPE(ChasingSkill, DamageSkill)
public:
    eng::Ref<eng::GameObject> chasingSkillTemplate;
    // Units per second.
    float speed = 10;
    // Seconds the projectile stays after its impact.
    float explodeDuration = 1;
    bool isAoe = false;
    // The launch point; the variants set it at each release.
    eng::Ref<eng::Transform> castSkillPos;
    bool followTarget = true;
    // Aim at the centre of the target's body rather than its feet.
    bool targetToBody = false;
    float explodeDelay = 0;
    float explodeRange = 0;
    bool canFreeze = false;
    float freezeTime = 0;
    float freezeChange = 0;
    // Height above the launch point the projectile appears at.
    float fixHeightSpawn = 0;
    // Contact distance handed to the projectile.
    float radius = 0.25f;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("chasingSkillTemplate", chasingSkillTemplate);
        v("speed", speed);
        v("explodeDuration", explodeDuration);
        v("isAoe", isAoe);
        v("castSkillPos", castSkillPos);
        v("followTarget", followTarget);
        v("targetToBody", targetToBody);
        v("explodeDelay", explodeDelay);
        v("explodeRange", explodeRange);
        v("canFreeze", canFreeze);
        v("freezeTime", freezeTime);
        v("freezeChange", freezeChange);
        v("fixHeightSpawn", fixHeightSpawn);
        v("radius", radius);
    }

    void StartReleaseDamage() override;

    // A projectile of the skill's template at the point with the caster's
    // rotation, its flight effects playing and the skill's numbers handed
    // over; none without a caster, template or pool.
    Chasing* SpawnChasing(const glm::vec3& at);
    // Homes on the target or flies straight to it, as the skill says.
    void Aim(Chasing& shot, Entity& target) const;

protected:
    // The variants: the caster's anchor becomes the launch point, then the release.
    void ReleaseFrom(EquipmentPosition anchor);
};
