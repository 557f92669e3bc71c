/*
 * Keeps a pooled glow parented to the right hand from the cast start to the release or a cancel,
 * around the strike done by the base class.
 */
#include "game/skills/fruits/BuddhaImpactSkill.h"

#include "game/entities/Entity.h"
#include "game/skills/payloads/PayloadPool.h"

void BuddhaImpactSkill::OnCastingStarted() {
    // Hands back a glow left from an earlier cast before the handle is overwritten.
    PayloadPool::Return(onHandEffect);
    AOESkill::OnCastingStarted();
    Entity* owner = caster.Get();
    const Equipment* gear = owner ? owner->equipment.Get() : nullptr;
    eng::Transform* hand = gear ? gear->GetItemEquipTransform(EquipmentPosition::RIGHT_HAND) : nullptr;
    if (hand != nullptr && onHandEffectTemplate)
        onHandEffect =
            PayloadPool::Spawn(onHandEffectTemplate.Get(), hand->position(), hand->rotation(), hand);
}

void BuddhaImpactSkill::StartReleaseDamage() {
    AOESkill::StartReleaseDamage();
    PayloadPool::Return(onHandEffect);
}

void BuddhaImpactSkill::OnCancelCast(bool noCooldown) {
    AOESkill::OnCancelCast(noCooldown);
    // A refused cast arrives with noCooldown set and must not take the glow of the cast already
    // running.
    if (!noCooldown) PayloadPool::Return(onHandEffect);
}
