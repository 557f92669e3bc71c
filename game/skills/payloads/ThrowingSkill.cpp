/*
 * At the release, spawns a bomb at castSkillPos, turned as the caster, fills in its numbers and
 * starts its flight. The launch point must be set before this runs.
 */
#include "game/skills/payloads/ThrowingSkill.h"

#include "game/entities/Entity.h"
#include "game/skills/payloads/PayloadPool.h"
#include "game/skills/payloads/Throwing.h"

void ThrowingSkill::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    auto* bomb = PayloadPool::Spawn(throwingSkillTemplate.Get(), castSkillPos, owner->transform()->rotation())
                     .GetComponent<Throwing>();
    if (bomb == nullptr) return;
    bomb->ShowCastEffect();
    bomb->caster = owner;
    bomb->interactLayer = interactLayer;
    bomb->range = explodeRange;
    bomb->speed = speed;
    bomb->explodeDuration = explodeDuration;
    bomb->damage = percentDamage();
    bomb->isAoe = isAoe;
    bomb->curveAngle = curveAngle;
    bomb->impactAudio = impactAudio;
    // Move comes last because it reads the fields set above; a null target is passed on for the
    // bomb's kind to handle.
    bomb->Move(owner->target.Get());
}
