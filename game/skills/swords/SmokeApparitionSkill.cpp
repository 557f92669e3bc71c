#include "game/skills/swords/SmokeApparitionSkill.h"

#include <algorithm>

#include "game/entities/Entity.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
constexpr float kEffectSeconds = 1.5f;
constexpr float kShortestEffect = 0.05f;
}  // namespace

void SmokeApparitionSkill::OnCastingStarted() {
    moving.Kill();
    DamageSkill::OnCastingStarted();
    PayloadPool::Return(trailEffect);
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    trailEffect = PayloadPool::Spawn(trailTemplate.Get(), owner->position(), owner->transform()->rotation(),
                                     owner->transform());
    Movement* movement = owner->movement.Get();
    if (movement == nullptr) return;
    eng::Ref<SmokeApparitionSkill> self(this);
    moving = movement->Dash(AimPointShortOf(attackRange), moveSpeed, nullptr, [self] {
        if (SmokeApparitionSkill* s = self.Get()) PayloadPool::Return(s->trailEffect);
    });
}

void SmokeApparitionSkill::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    PayloadPool::SpawnFor(attackEffectTemplate.Get(), owner->position(), owner->transform()->rotation(),
                          kEffectSeconds);
    if (owner->target.Get() == nullptr || releaseDamageCount < 1) return;
    PlayAtCaster(impactAudio);
    const double step = static_cast<double>(castTime) / releaseDamageCount;
    // The last one scheduled falls at once, the first a step short of the cast time.
    for (int i = 1; i <= releaseDamageCount; ++i)
        Invoke("ReleaseDamage", castTime - step * i, [this] { ReleaseDamage(); });
}

void SmokeApparitionSkill::ReleaseDamage() {
    Entity* owner = caster.Get();
    if (owner == nullptr || releaseDamageCount < 1) return;
    Entity* victim = owner->target.Get();
    const Health* victimHealth = victim ? victim->health.Get() : nullptr;
    const Health* ownHealth = owner->health.Get();
    if (victim == nullptr || (victimHealth && victimHealth->current() <= 0) ||
        (ownHealth && ownHealth->current() <= 0))
        return;
    Hit(victim, percentDamage() / static_cast<float>(releaseDamageCount));
    // Always timed, so a hit effect is never left out.
    eng::SpawnHandle hit =
        PayloadPool::SpawnFor(hitEffect.Get(), victim->position() + PayloadPool::BodyOffset(*victim),
                              owner->transform()->rotation(), std::max(hitEffectTime, kShortestEffect));
    PayloadPool::PlayParticles(hit.gameObject());
}

void SmokeApparitionSkill::OnFinishCast() {
    DamageSkill::OnFinishCast();
    PayloadPool::Return(trailEffect);
}

void SmokeApparitionSkill::OnCancelCast(bool noCooldown) {
    DamageSkill::OnCancelCast(noCooldown);
    if (!noCooldown) moving.Kill();
    PayloadPool::Return(trailEffect);
}
