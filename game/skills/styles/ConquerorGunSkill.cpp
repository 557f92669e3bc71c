/*
 * Pairs a dash with one cone blow that the release triggers on its own, without checking for
 * contact. The trail hangs on the caster and is held by a handle, so both ways a cast can end give
 * it back; the blow's effect needs no handle, as it is spawned for a fixed time.
 */
#include "game/skills/styles/ConquerorGunSkill.h"

#include "game/entities/Entity.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
constexpr float kGunEffectSeconds = 1.5f;
}  // namespace

void ConquerorGunSkill::OnCastingStarted() {
    DashToContactSkill::OnCastingStarted();
    // Gives back a trail still held from an earlier cast before the handle is overwritten.
    PayloadPool::Return(trailEffect);
    if (Entity* owner = caster.Get())
        trailEffect = PayloadPool::Spawn(trailEffectTemplate.Get(), owner->position(),
                                         owner->transform()->rotation(), owner->transform());
    StartDash();
}

void ConquerorGunSkill::StartReleaseDamage() {
    DashToContactSkill::StartReleaseDamage();
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    PayloadPool::SpawnFor(attackEffectTemplate.Get(), owner->position(), owner->transform()->rotation(),
                          kGunEffectSeconds);
    ForEachAttackable(owner->position(), attackRange, affectedAngle, [this](Entity* victim, eng::Collider*) {
        // Each victim takes the full percentDamage; it is not shared out among them.
        Hit(victim, percentDamage());
        return true;
    });
}

void ConquerorGunSkill::OnFinishCast() {
    DashToContactSkill::OnFinishCast();
    PayloadPool::Return(trailEffect);
}

void ConquerorGunSkill::OnCancelCast(bool noCooldown) {
    DashToContactSkill::OnCancelCast(noCooldown);
    PayloadPool::Return(trailEffect);
}
