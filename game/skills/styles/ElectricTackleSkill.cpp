/*
 * Spawns two effects at the release and hands the movement to the base class's dash, which reports
 * victims through OnDashHit. Both handles are kept because these effects have no time limit:
 * finish and cancel return them, and a new release first returns what is left over. The flash on a
 * victim is timed and needs no handle.
 */
#include "game/skills/styles/ElectricTackleSkill.h"

#include "game/entities/Entity.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
constexpr float kElectricTackleCollideSeconds = 0.75f;
}  // namespace

void ElectricTackleSkill::StartReleaseDamage() {
    DashThroughSkill::StartReleaseDamage();
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    ReturnEffects();
    const glm::vec3 at = owner->position();
    const glm::quat turn = owner->transform()->rotation();
    energyEffect = PayloadPool::Spawn(energyEffectTemplate.Get(), at, turn);
    smokeEffect = PayloadPool::Spawn(smokeTemplate.Get(), at, turn, owner->transform());
    // No callback for the dash's end, so the smoke stays until the cast finishes or is cancelled.
    StartDash(nullptr);
}

void ElectricTackleSkill::OnDashHit(Entity* victim) {
    DashThroughSkill::OnDashHit(victim);
    if (const Entity* owner = caster.Get())
        PayloadPool::SpawnFor(collideEffectTemplate.Get(), victim->position(), owner->transform()->rotation(),
                              kElectricTackleCollideSeconds);
}

void ElectricTackleSkill::OnFinishCast() {
    DashThroughSkill::OnFinishCast();
    ReturnEffects();
}

void ElectricTackleSkill::OnCancelCast(bool noCooldown) {
    DashThroughSkill::OnCancelCast(noCooldown);
    ReturnEffects();
}

void ElectricTackleSkill::ReturnEffects() {
    PayloadPool::Return(energyEffect);
    PayloadPool::Return(smokeEffect);
}
