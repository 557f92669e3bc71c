/*
 * Places one pooled payload at the target's position with the caster's rotation, fills it in and
 * hands it the target, after which the payload itself carries out the stun and the blast.
 */
#include "game/skills/fruits/DesertFuneralSkill.h"

#include "game/entities/Entity.h"
#include "game/skills/payloads/DesertFuneralObject.h"
#include "game/skills/payloads/PayloadPool.h"

void DesertFuneralSkill::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    Entity* owner = caster.Get();
    Entity* aimed = owner != nullptr ? owner->target.Get() : nullptr;
    if (aimed == nullptr) return;
    auto* funeral =
        PayloadPool::Spawn(desertFuneralTemplate.Get(), aimed->position(), owner->transform()->rotation())
            .GetComponent<DesertFuneralObject>();
    if (funeral == nullptr) return;
    // The fields are set before ReleaseDamage starts the payload, as a pooled object may still
    // hold those of an earlier use.
    funeral->caster = owner;
    funeral->damage = percentDamage();
    funeral->stunTime = stunTime;
    funeral->explodeRange = explodeRange;
    funeral->impactAudio = impactAudio;
    funeral->explodeAudio = explodeAudio;
    funeral->ReleaseDamage(aimed);
}
