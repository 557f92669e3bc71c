/*
 * Hangs a trail on the caster at the cast start and dashes at the release. The trail has no time
 * limit, so it is returned by whichever comes first: the dash's end, the finish or the cancel.
 */
#include "game/skills/styles/QuickTackleSkill.h"

#include "game/entities/Entity.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
constexpr float kSmokeSeconds = 0.5f;
}  // namespace

void QuickTackleSkill::OnCastingStarted() {
    DashThroughSkill::OnCastingStarted();
    // Takes back a trail left by the last cast before its handle is overwritten below.
    PayloadPool::Return(trailEffect);
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    const glm::vec3 at = owner->position();
    const glm::quat turn = owner->transform()->rotation();
    trailEffect = PayloadPool::Spawn(trailTemplate.Get(), at, turn, owner->transform());
    PayloadPool::SpawnFor(smokeTemplate.Get(), at, turn, kSmokeSeconds);
}

void QuickTackleSkill::StartReleaseDamage() {
    DashThroughSkill::StartReleaseDamage();
    // A copy of the handle: it names this cast's trail whatever comes later.
    StartDash([trail = trailEffect]() mutable { PayloadPool::Return(trail); });
}

void QuickTackleSkill::OnFinishCast() {
    DashThroughSkill::OnFinishCast();
    // The dash may have returned this trail already through its own copy of the handle.
    PayloadPool::Return(trailEffect);
}

void QuickTackleSkill::OnCancelCast(bool noCooldown) {
    DashThroughSkill::OnCancelCast(noCooldown);
    PayloadPool::Return(trailEffect);
}
