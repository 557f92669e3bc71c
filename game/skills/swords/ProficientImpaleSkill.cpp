/*
 * Lunges with a tween from the cast start and hits one remembered target at the release, with no
 * range check here. The lunge's completion, the finish and the cancel can each return the effect.
 */
#include "game/skills/swords/ProficientImpaleSkill.h"

#include "engine/tween/Tweens.h"
#include "game/entities/Entity.h"
#include "game/skills/payloads/PayloadPool.h"

// A cast range of 6 at the default speed of 12 gives a lunge of 0.5 s; a speed of 0 or less gives
// 0 s, which avoids a division by zero.
void ProficientImpaleSkill::OnCastingStarted() {
    moveTween.Kill();
    DamageSkill::OnCastingStarted();
    PayloadPool::Return(effect);
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    // Kept so that a change of the owner's target before the release does not redirect the hit.
    target = owner->target;
    effect = PayloadPool::Spawn(effectTemplate.Get(), owner->position(), owner->transform()->rotation(),
                                owner->transform());
    // Timed by the cast range, however far the lunge really goes.
    const float seconds = moveSpeed > 0 ? castRange() / moveSpeed : 0.0f;
    // A copy of the handle: it names this cast's effect whatever comes later.
    moveTween = eng::Tweens::Move(owner->transform(), AimPointShortOf(attackRange), seconds)
                    .OnComplete([lunge = effect]() mutable { PayloadPool::Return(lunge); });
}

void ProficientImpaleSkill::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    if (Entity* victim = target.Get()) Hit(victim, percentDamage());
}

void ProficientImpaleSkill::OnFinishCast() {
    DamageSkill::OnFinishCast();
    PayloadPool::Return(effect);
}

void ProficientImpaleSkill::OnCancelCast(bool noCooldown) {
    DamageSkill::OnCancelCast(noCooldown);
    // With noCooldown set the lunge goes on, but without its effect.
    if (!noCooldown) moveTween.Kill();
    PayloadPool::Return(effect);
}
