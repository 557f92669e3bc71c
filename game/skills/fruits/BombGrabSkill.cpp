/*
 * Dashes the caster forward and sets off a pooled blast at each new enemy near its path. The
 * release starts the dash, whose step callback searches around the caster and whose end or kill
 * callback restores the animation speed. triggerEntities carries the victims from step to step, so
 * it must be emptied only between casts.
 */
#include "game/skills/fruits/BombGrabSkill.h"

#include "engine/physics/Collider.h"
#include "game/entities/Attackables.h"
#include "game/entities/Entity.h"
#include "game/skills/payloads/Explode.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
// Enemies within this of the caster's centre are brushed past.
constexpr float kGrabRadius = 3;
// Colliders under this tag never set a blast off.
constexpr const char* kSkippedTag = "Monster";
}  // namespace

void BombGrabSkill::OnCastingStarted() {
    // Stopped before the list is cleared, or the old dash could go on blasting and fill the new
    // cast's list.
    moving.Kill();
    DamageSkill::OnCastingStarted();
    triggerEntities.clear();
}

void BombGrabSkill::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    Entity* owner = caster.Get();
    Movement* movement = owner ? owner->movement.Get() : nullptr;
    if (movement == nullptr) return;
    // A castRange of 8 at the default speed of 16 makes an unhindered dash of half a second.
    const glm::vec3 destination = owner->position() + UnitDirection() * castRange();
    if (AnimatorHandler* anim = owner->animator.Get()) anim->SetSpeed(0);
    // The callbacks hold a handle, not this, because the dash may outlast the skill.
    eng::Ref<BombGrabSkill> self(this);
    moving = movement->Dash(
        destination, speed,
        [self] {
            if (BombGrabSkill* s = self.Get()) s->BlastStep();
        },
        [self] {
            if (BombGrabSkill* s = self.Get()) s->UnfreezePose();
        });
    // Blocked or stopped, the pose moves again too.
    moving.OnKill([self] {
        if (BombGrabSkill* s = self.Get()) s->UnfreezePose();
    });
}

void BombGrabSkill::OnCancelCast(bool noCooldown) {
    DamageSkill::OnCancelCast(noCooldown);
    if (noCooldown) return;
    moving.Kill();
    moving = {};
}

// May run more than once for one dash; setting the speed to 1 again does no harm.
void BombGrabSkill::UnfreezePose() {
    if (Entity* owner = caster.Get())
        if (AnimatorHandler* anim = owner->animator.Get()) anim->SetSpeed(1);
}

void BombGrabSkill::BlastStep() {
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    ForEachAttackableAround(
        caster, owner->center(), kGrabRadius, interactLayer, [this](Entity* victim, eng::Collider* collider) {
            if (collider->gameObject()->tag() == kSkippedTag) return true;
            // Covers both a victim with several colliders and one still in reach on later steps.
            if (Holds(triggerEntities, victim)) return true;
            // Not null here: BlastStep checked it on entry, and the last line of this callback
            // ends the search once a blast has left no caster.
            Entity* self = caster.Get();
            eng::SpawnHandle blast =
                PayloadPool::Spawn(explodeTemplate.Get(), victim->position(), self->transform()->rotation());
            triggerEntities.emplace_back(victim);
            if (Explode* explode = blast.GetComponent<Explode>()) {
                explode->SetExplodeInfo(self, explodeRange, percentDamage(), isExplodeAoe, interactLayer,
                                        false, 0, 0, nullptr);
                explode->OnExplode();
            }
            PayloadPool::ReturnAfter(blast.gameObject(), explodeDuration);
            if (caster.Get() != nullptr) PlayAtCaster(impactAudio);
            return caster.Get() != nullptr;
        });
}
