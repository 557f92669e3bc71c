#include "game/skills/DashInSkill.h"

#include "game/entities/Entity.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
constexpr float kDashInEffectSeconds = 1.5f;
}  // namespace

void DashInSkill::OnCastingStarted() {
    // A dash of the last cast still running stops here.
    moving.Kill();
    DamageSkill::OnCastingStarted();
    PayloadPool::Return(trailEffect);
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    trailEffect = PayloadPool::Spawn(trailTemplate.Get(), owner->position(), owner->transform()->rotation(),
                                     owner->transform());
    Movement* movement = owner->movement.Get();
    if (movement == nullptr) return;
    // A copy of the handle: it still names this trail after a later cast took another.
    moving = movement->Dash(AimPointShortOf(attackRange), moveSpeed, nullptr,
                            [trail = trailEffect]() mutable { PayloadPool::Return(trail); });
}

void DashInSkill::OnFinishCast() {
    DamageSkill::OnFinishCast();
    // A dash stopped by a blocker never completed, and left its trail.
    PayloadPool::Return(trailEffect);
}

void DashInSkill::OnCancelCast(bool noCooldown) {
    DamageSkill::OnCancelCast(noCooldown);
    if (!noCooldown) moving.Kill();
    PayloadPool::Return(trailEffect);
}

void DashInSkill::ShowAttackEffect() {
    if (const Entity* owner = caster.Get())
        PayloadPool::SpawnFor(attackEffectTemplate.Get(), owner->position(), owner->transform()->rotation(),
                              kDashInEffectSeconds);
}
