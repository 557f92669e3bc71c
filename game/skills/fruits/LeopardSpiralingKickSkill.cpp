/*
 * Spawns the whirlwind, copies the skill's settings onto it and sets it going with Move. From
 * there the object times its own hits, blast and return; the skill keeps only a handle to the
 * latest one, which OnCancelCast uses to take it back.
 */
#include "game/skills/fruits/LeopardSpiralingKickSkill.h"

#include "game/entities/Entity.h"
#include "game/skills/fruits/LeopardSprialingKickObject.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
// The whirlwind starts this far ahead of the caster.
constexpr float kKickLead = 2;
}  // namespace

void LeopardSpiralingKickSkill::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    const eng::Transform* body = owner->transform();
    const glm::vec3 forward = body->forward();
    lastKickObject = PayloadPool::Spawn(kickObjectTemplate.Get(), owner->position() + forward * kKickLead,
                                        body->rotation());
    LeopardSprialingKickObject* kick = lastKickObject.GetComponent<LeopardSprialingKickObject>();
    if (kick == nullptr) return;
    kick->caster = owner;
    kick->damage = percentDamage();
    kick->range = range;
    kick->lifetime = objectLifeTime;
    kick->moveSpeed = moveSpeed;
    kick->explodeLifetime = explodeLifetime;
    kick->explodeRange = explodeRange;
    kick->moveRange = castRange();
    kick->interactLayer = interactLayer;
    kick->windDamageCount = windDamageCount;
    kick->explodeAudio = explodeAudio;
    kick->slashAudio = impactAudio;
    // Measured from the caster, so the lead is added to the range: with a castRange() of 6 the
    // whirlwind goes from 2 to 8 units ahead, a path of 6, which matches moveRange.
    kick->targetPos = owner->position() + forward * (castRange() + kKickLead);
    // Has to come last: Move reads the speed, range, lifetime, hit count and target position set
    // above to build its tween and timers.
    kick->Move();
}

void LeopardSpiralingKickSkill::OnCancelCast(bool noCooldown) {
    DamageSkill::OnCancelCast(noCooldown);
    // A cancel with noCooldown set leaves the whirlwind running.
    if (!noCooldown) PayloadPool::Return(lastKickObject);
}
