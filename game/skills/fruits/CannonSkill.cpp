/*
 * Throws a stretching punch from each hand at the release. SpawnPunch takes a limb from the pool,
 * fills in its hit data and chains three stretches through completion callbacks: draw back,
 * strike, return. The skill keeps both spawn handles and returns the limbs when the cast finishes
 * or is cancelled, which may happen in the middle of the chain.
 */
#include "game/skills/fruits/CannonSkill.h"

#include "game/entities/Entity.h"
#include "game/skills/fruits/RubberSkillHand.h"
#include "game/skills/payloads/PayloadPool.h"

void CannonSkill::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    // Fists of an earlier cast go back before their handles are overwritten.
    RemoveFists();
    leftHandCating = SpawnPunch(EquipmentPosition::LEFT_HAND);
    rightHandCating = SpawnPunch(EquipmentPosition::RIGHT_HAND);
}

eng::SpawnHandle CannonSkill::SpawnPunch(EquipmentPosition side) {
    Entity* owner = caster.Get();
    eng::Transform* anchor =
        owner != nullptr && owner->equipment ? owner->equipment->GetItemEquipTransform(side) : nullptr;
    if (anchor == nullptr) return {};
    eng::SpawnHandle spawn = RubberSkillHand::SpawnLimb(handTemplate.Get(), *owner, *anchor);
    RubberSkillHand* fist = spawn.GetComponent<RubberSkillHand>();
    // A limb without the component cannot punch, so it goes straight back to the pool instead of
    // staying out unowned.
    if (fist == nullptr) {
        PayloadPool::Return(spawn);
        return {};
    }
    fist->ClearTrigger();
    fist->caster = owner;
    // Each fist carries half: a percentDamage of 100 gives 50 per hand.
    fist->damage = percentDamage() * 0.5f;
    fist->explodeDuration = explodeDuration;
    fist->impactAudio = impactAudio;
    if (eng::GameObject* limb = fist->handCube.Get()) limb->SetActive(true);
    eng::Ref<RubberSkillHand> hand(fist);
    eng::Ref<eng::Transform> point(anchor);
    // Copied by value, so the later callbacks need nothing from the skill itself.
    const float punch = punchTime, reach = punchRange;
    // The chain lasts holdTime plus twice punchTime: 0.3 and 0.1 make 0.5 seconds.
    fist->Stretch(-punchRange, holdTime, anchor).OnComplete([hand, point, spawn, punch, reach] {
        RubberSkillHand* f = hand.Get();
        // A pooled limb can still exist after its return, so a live handle is not enough; IsOut
        // tells whether this spawn still holds it.
        if (f == nullptr || !spawn.IsOut()) return;
        f->ShowCastEffect();
        f->Stretch(reach, punch, point.Get()).OnComplete([hand, spawn, punch] {
            RubberSkillHand* g = hand.Get();
            if (g == nullptr || !spawn.IsOut()) return;
            g->Stretch(1, punch, nullptr).OnComplete([hand, spawn] {
                // It stays out until the cast ends.
                if (RubberSkillHand* h = hand.Get(); h != nullptr && spawn.IsOut()) h->ReturnEffect();
            });
        });
    });
    return spawn;
}

void CannonSkill::OnFinishCast() {
    DamageSkill::OnFinishCast();
    RemoveFists();
}

void CannonSkill::OnCancelCast(bool noCooldown) {
    DamageSkill::OnCancelCast(noCooldown);
    // A refused cast leaves the running cast's fists out.
    if (!noCooldown) RemoveFists();
}

void CannonSkill::RemoveFists() {
    PayloadPool::Return(leftHandCating);
    PayloadPool::Return(rightHandCating);
}
