#include "game/skills/styles/HeavyWaterPunchSkill.h"

#include "game/entities/Entity.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
constexpr float kEffectSeconds = 1.5f;
// The blow covers the front half-circle.
constexpr float kStrikeAngle = 180;
}  // namespace

void HeavyWaterPunchSkill::OnCastingStarted() {
    dashTween.Kill();
    DamageSkill::OnCastingStarted();
    PayloadPool::Return(trailEffect);
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    trailEffect = PayloadPool::Spawn(trailTemplate.Get(), owner->position(), owner->transform()->rotation(),
                                     owner->transform());
    Movement* movement = owner->movement.Get();
    if (movement == nullptr) return;
    eng::Ref<HeavyWaterPunchSkill> self(this);
    dashTween = movement->Dash(AimPointShortOf(attackRange), moveSpeed, nullptr, [self] {
        if (HeavyWaterPunchSkill* s = self.Get()) PayloadPool::Return(s->trailEffect);
    });
}

void HeavyWaterPunchSkill::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    PayloadPool::SpawnFor(attackEffectTemplate.Get(), owner->position(), owner->transform()->rotation(),
                          kEffectSeconds);
    ForEachAttackable(owner->position(), attackRange, kStrikeAngle, [this](Entity* victim, eng::Collider*) {
        Hit(victim, percentDamage());
        return true;
    });
}

void HeavyWaterPunchSkill::OnFinishCast() {
    DamageSkill::OnFinishCast();
    PayloadPool::Return(trailEffect);
}

void HeavyWaterPunchSkill::OnCancelCast(bool noCooldown) {
    DamageSkill::OnCancelCast(noCooldown);
    if (!noCooldown) dashTween.Kill();
    PayloadPool::Return(trailEffect);
}
