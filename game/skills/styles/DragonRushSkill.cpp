/*
 * Chains two dashes and two strikes through callbacks. The first dash's completion strikes and
 * schedules the second phase, which aims again, dashes and sets a timer for the second strike. The
 * steps share `direction` for the aim, moveTween for the dash and nextStep for the pending delay,
 * so a cancel can stop the chain at whichever point it has reached.
 */
#include "game/skills/styles/DragonRushSkill.h"

#include <glm/geometric.hpp>

#include "engine/tween/Tweens.h"
#include "game/entities/Entity.h"
#include "game/framework/Utils.h"
#include "game/skills/SkillHits.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
constexpr float kRushEffectSeconds = 1.5f;
constexpr float kRushStrikeAngle = 180;
}  // namespace

void DragonRushSkill::OnCastingStarted() {
    DamageSkill::OnCastingStarted();
    DashToTarget();
}

void DragonRushSkill::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
}

void DragonRushSkill::DashToTarget() {
    Dash(true);
}

void DragonRushSkill::DashToTargetSecondPhase() {
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    if (Movement* movement = owner->movement.Get()) movement->LookAtTarget();
    // The first phase's direction is out of date after the dash, so it is measured again from the
    // new position; without a target the dash covers the full cast range ahead.
    direction = CheckTarget() ? Utils::Direction2D(owner->position(), owner->target->position())
                              : owner->transform()->forward() * castRange();
    SetSecondPhase(true);
    Dash(false);
    eng::Ref<DragonRushSkill> self(this);
    // The second strike is timed from the start of this dash, not from its arrival. The handle
    // earlier held the wait for this phase, so it holds one pending step at a time.
    nextStep = eng::Tweens::DelayedCall(releaseDamageTime, [self] {
        if (DragonRushSkill* skill = self.Get()) skill->SendDamage();
    });
}

void DragonRushSkill::Dash(bool thenStrike) {
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    const eng::Transform* tf = owner->transform();
    PayloadPool::SpawnFor(trailTemplate.Get(), owner->center(), tf->rotation(), kRushEffectSeconds,
                          owner->transform());
    PlayAtCaster(dashClip);
    const float length = glm::length(direction);
    // With an aim 8 away and attackRange 3, the dash covers 5. A near-zero direction gets no
    // shortening, which avoids dividing by zero.
    const glm::vec3 shortening = length < 0.00001f ? glm::vec3(0) : direction / length * attackRange;
    Movement* movement = owner->movement.Get();
    // In the first phase the strike hangs on the dash's completion, so without a movement
    // component the chain ends here, after the trail and sound.
    if (movement == nullptr) return;
    eng::Ref<DragonRushSkill> self(this);
    // Left empty for the second dash, whose strike has its own timer; a callback here would strike
    // twice and start another phase.
    std::function<void()> done;
    if (thenStrike)
        done = [self] {
            DragonRushSkill* skill = self.Get();
            if (skill == nullptr) return;
            skill->SendDamage();
            // With castTime 2 and releaseDamageTime 0.3 the second phase starts 2 x 0.5 - 0.3 =
            // 0.7 s after the first strike, and the second strike falls 0.3 s later, so the
            // strikes are 1 s apart.
            skill->nextStep =
                eng::Tweens::DelayedCall(skill->castTime * 0.5f - skill->releaseDamageTime, [self] {
                    if (DragonRushSkill* later = self.Get()) later->DashToTargetSecondPhase();
                });
        };
    moveTween = movement->Dash(tf->position() + direction - shortening, moveSpeed, nullptr, std::move(done));
}

void DragonRushSkill::SendDamage() {
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    const eng::Transform* tf = owner->transform();
    PayloadPool::SpawnFor(attackEffectTemplate.Get(),
                          PayloadPool::AnchorPoint(*owner, EquipmentPosition::RIGHT_HAND), tf->rotation(),
                          kRushEffectSeconds);
    PlayAtCaster(impactAudio);
    ForEachAttackable(owner->position(), attackRange, kRushStrikeAngle,
                      [this](Entity* victim, eng::Collider*) {
                          // If percentDamage() gives 120, each strike passes on 60.
                          SkillHits::Damage(caster.Get(), victim, percentDamage() * 0.5f);
                          return true;
                      });
}

void DragonRushSkill::OnFinishCast() {
    DamageSkill::OnFinishCast();
    SetSecondPhase(false);
}

void DragonRushSkill::OnCancelCast(bool noCooldown) {
    DamageSkill::OnCancelCast(noCooldown);
    // A cast refused before its start dashed nowhere.
    if (noCooldown) return;
    // Both handles have to go: with only the dash killed, a waiting step could still dash or
    // strike after the cancel.
    moveTween.Kill();
    nextStep.Kill();
    SetSecondPhase(false);
}

void DragonRushSkill::SetSecondPhase(bool on) {
    if (Entity* owner = caster.Get())
        if (AnimatorHandler* animator = owner->animator.Get()) animator->SetBool("Skill1_2", on);
}
