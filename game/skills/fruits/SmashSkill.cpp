/*
 * Runs the whole smash from one linear tween whose value is the seconds since the release. Each
 * step moves the limb to the foot and sets its Y scale from LimbLength; completion returns the
 * limb and calls Blast. The tween holds its own limb handle and the last foot position, so losing
 * the limb or the foot leaves the blast its time and place.
 */
#include "game/skills/fruits/SmashSkill.h"

#include <algorithm>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/entities/Entity.h"
#include "game/skills/fruits/RubberSkillHand.h"
#include "game/skills/payloads/Explode.h"
#include "game/skills/payloads/PayloadPool.h"

// With the default fields the length is 1 at the start, 4 at 0.15 s (OutQuad of a half is 0.75), 5
// at 0.3 s, 0.5 at 0.4 s and -1 from 0.5 s on; the negative scale is what turns the limb downward.
float SmashSkill::LimbLength(float seconds) const {
    if (seconds < holdTime)
        return 1 + (smashHeight - 1) * eng::EaseValue(eng::Ease::OutQuad, seconds / holdTime);
    // A returnTime of zero jumps to the end of the slam instead of dividing by zero.
    const float slam = returnTime > 0 ? std::min(1.0f, (seconds - holdTime) / returnTime) : 1.0f;
    return smashHeight + (-1 - smashHeight) * eng::EaseValue(eng::Ease::OutQuad, slam);
}

void SmashSkill::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    Entity* owner = caster.Get();
    eng::Transform* foot = owner != nullptr && owner->equipment
                               ? owner->equipment->GetItemEquipTransform(EquipmentPosition::LEFT_FOOT)
                               : nullptr;
    if (foot == nullptr) return;
    // Takes back a limb left from an earlier cast before its handle is overwritten.
    PayloadPool::Return(catingHand);
    catingHand = RubberSkillHand::SpawnLimb(handTemplate.Get(), *owner, *foot);
    // One clock for the pose and the blast, so the blast needs no limb.
    eng::Ref<SmashSkill> self(this);
    eng::Ref<eng::Transform> anchor(foot);
    auto last = std::make_shared<glm::vec3>(foot->position());
    eng::SpawnHandle limb = catingHand;
    smashTween = eng::Tweens::Value<float>(0, holdTime + returnTime, holdTime + returnTime,
                                           [self, anchor, last, limb](float t) {
                                               if (const eng::Transform* a = anchor.Get())
                                                   *last = a->position();
                                               eng::Transform* tf = limb.transform();
                                               const SmashSkill* s = self.Get();
                                               // A limb already returned, as after a cancel, is
                                               // left alone while the tween runs on to the blast.
                                               if (tf == nullptr || s == nullptr) return;
                                               tf->SetPosition(*last);
                                               glm::vec3 scale = tf->localScale();
                                               scale.y = s->LimbLength(t);
                                               tf->SetLocalScale(scale);
                                           })
                     .SetEase(eng::Ease::Linear)
                     .OnComplete([self, last, limb]() mutable {
                         PayloadPool::Return(limb);
                         // Without the skill the limb still goes back, but no blast falls.
                         if (SmashSkill* s = self.Get()) s->Blast(*last);
                     });
}

void SmashSkill::Blast(const glm::vec3& at) {
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    Explode::BlastAt(explode.Get(), at, owner->transform()->rotation(), owner, explodeRange, percentDamage(),
                     true, interactLayer, explodeDuration);
    PayloadPool::PlaySound(impactAudio, transform());
}

void SmashSkill::OnCancelCast(bool noCooldown) {
    DamageSkill::OnCancelCast(noCooldown);
    // The limb goes, and nothing moves it again; the blast keeps its time.
    if (!noCooldown) PayloadPool::Return(catingHand);
}
