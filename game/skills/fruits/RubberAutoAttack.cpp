#include "game/skills/fruits/RubberAutoAttack.h"

#include "game/entities/Entity.h"
#include "game/skills/fruits/RubberSkillHand.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
// A fist back from its punch lingers this long for its return effect.
constexpr float kRubberFistLinger = 0.5f;
}  // namespace

void RubberAutoAttack::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    Entity* owner = caster.Get();
    if (spawnEvent || owner == nullptr) return;
    // A receiver left by an earlier copy of this attack (the weapon was
    // taken off and on again) is taken over rather than joined by another.
    RubberAAGetAnimEvent* receiver = nullptr;
    for (RubberAAGetAnimEvent* found : owner->gameObject()->GetComponents<RubberAAGetAnimEvent>())
        if (found->rubberAA.Get() == nullptr) receiver = found;
    if (receiver == nullptr) receiver = owner->gameObject()->AddComponent<RubberAAGetAnimEvent>();
    receiver->rubberAA = this;
    spawnEvent = true;
}

void RubberAutoAttack::SpawnPunch() {
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    PayloadPool::PlaySound(punchAudio, transform());
    const EquipmentPosition side = check ? EquipmentPosition::LEFT_HAND : EquipmentPosition::RIGHT_HAND;
    check = !check;
    eng::Transform* anchor = owner->equipment ? owner->equipment->GetItemEquipTransform(side) : nullptr;
    if (anchor == nullptr) return;
    eng::SpawnHandle spawn = RubberSkillHand::SpawnLimb(handTemplate.Get(), *owner, *anchor);
    RubberSkillHand* fist = spawn.GetComponent<RubberSkillHand>();
    if (fist == nullptr) {
        PayloadPool::Return(spawn);
        return;
    }
    catingHand = spawn;
    fist->ShowCastEffect();
    fist->caster = owner;
    fist->damage = percentDamage() * 0.5f;
    fist->impactAudio = impactAudio;
    catween = fist->Stretch(punchRange, punchTime, anchor);
    eng::Ref<RubberSkillHand> hand(fist);
    const float seconds = punchTime;
    catween.OnComplete([hand, spawn, seconds]() mutable {
        RubberSkillHand* f = hand.Get();
        if (f == nullptr || !spawn.IsOut()) return;
        f->Stretch(1, seconds, nullptr).OnComplete([hand, spawn] {
            RubberSkillHand* back = hand.Get();
            if (back == nullptr || !spawn.IsOut()) return;
            back->ReturnEffect();
            PayloadPool::ReturnAfter(back->gameObject(), kRubberFistLinger);
        });
    });
}

void RubberAutoAttack::OnCancelCast(bool noCooldown) {
    DamageSkill::OnCancelCast(noCooldown);
    // A cast refused before it began leaves the last one's fist alone.
    if (noCooldown) return;
    PayloadPool::Return(catingHand);
    catween.Kill();
}

void RubberAAGetAnimEvent::SpawnPunchEvent() {
    if (RubberAutoAttack* skill = rubberAA.Get()) skill->SpawnPunch();
}
