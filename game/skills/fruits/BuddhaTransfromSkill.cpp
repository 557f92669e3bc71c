/*
 * Toggles a form whose bonuses and size change at different moments. The cast start flips isActive
 * and refreshes the equipment sums; the release reads the same flag to choose the scale and the
 * effect. Finish and cancel both return the effects.
 */
#include "game/skills/fruits/BuddhaTransfromSkill.h"

#include "engine/tween/Tweens.h"
#include "game/entities/Entity.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
constexpr float kGiantScale = 2;
}  // namespace

void BuddhaTransfromSkill::OnCastingStarted() {
    StatusEffectSkill::OnCastingStarted();
    // Flipped before UpdateBonusStat, which must see the new state when it sums the bonuses.
    isActive = !isActive;
    if (Entity* owner = caster.Get())
        if (Equipment* gear = owner->equipment.Get()) gear->UpdateBonusStat();
}

void BuddhaTransfromSkill::StartReleaseDamage() {
    StatusEffectSkill::StartReleaseDamage();
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    ScaleCasterTo(isActive ? kGiantScale : 1);
    eng::Transform* at = owner->transform();
    if (isActive)
        growUpEffect = PayloadPool::Spawn(growUpEffectTemplate.Get(), at->position(), at->rotation());
    else
        growDownEffect = PayloadPool::Spawn(growDownEffectTemplate.Get(), at->position(), at->rotation());
}

void BuddhaTransfromSkill::OnFinishCast() {
    StatusEffectSkill::OnFinishCast();
    ReturnEffects();
}

void BuddhaTransfromSkill::OnCancelCast(bool noCooldown) {
    StatusEffectSkill::OnCancelCast(noCooldown);
    ReturnEffects();
}

void BuddhaTransfromSkill::OnWeaponUnequip() {
    ScaleCasterTo(1);
}

void BuddhaTransfromSkill::ScaleCasterTo(float size) {
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    // An unfinished scaling is stopped first, or two tweens would pull the same transform towards
    // different sizes.
    scaleTween.Kill();
    // castTime 1.5 with a release at 0.5 scales over 1 second; unequipping uses the same duration,
    // so the size does not snap back.
    scaleTween = eng::Tweens::Scale(owner->transform(), size, std::max(0.0f, castTime - releaseDamageTime));
}

void BuddhaTransfromSkill::ReturnEffects() {
    // A cast spawns one of the two, so the other handle normally has nothing out.
    PayloadPool::Return(growUpEffect);
    PayloadPool::Return(growDownEffect);
}
