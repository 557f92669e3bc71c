/*
 * Runs a cast as a series of timed turns. The cast start resets the counter and sets the first
 * turn's time, each casting update fires at most one due turn through ApplyDamage, and finish or
 * cancel hands the release effect back. A serial raised at each start lets delayed callbacks tell
 * their own cast from a later one of the same skill.
 */
#include "game/skills/TurnSkill.h"

#include <limits>

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/entities/Entity.h"
#include "game/skills/payloads/PayloadPool.h"

void TurnSkill::OnCastingStarted() {
    DamageSkill::OnCastingStarted();
    ++serial;
    const double now = eng::Time::time();
    attackedTurn = 0;
    startCastTime = now;
    nextAttackTime = now + releaseDamageTime;
}

void TurnSkill::OnUpdateCasting() {
    DamageSkill::OnUpdateCasting();
    // The next time advances from the schedule, not from now, so a slow frame does not shift later
    // turns; overdue ones catch up one per frame.
    if (eng::Time::time() > nextAttackTime && attackedTurn < numOfAttackTurn) {
        ApplyDamage();
        nextAttackTime += durationBetweenTurn;
        ++attackedTurn;
    }
}

void TurnSkill::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    SpawnReleaseEffect();
}

void TurnSkill::OnFinishCast() {
    DamageSkill::OnFinishCast();
    ReturnReleaseEffect();
}

void TurnSkill::OnCancelCast(bool noCooldown) {
    DamageSkill::OnCancelCast(noCooldown);
    ReturnReleaseEffect();
}

void TurnSkill::SpreadTurns(float tail) {
    lastAttackTime = castTime - tail;
    // With castTime 2, tail 0.5, release at 0.5 and 3 turns, the gap is (1.5 - 0.5) / 2 = 0.5, so
    // turns fall at 0.5, 1 and 1.5. A single turn would divide by zero, hence the infinite gap.
    durationBetweenTurn = numOfAttackTurn > 1
                              ? (lastAttackTime - releaseDamageTime) / static_cast<float>(numOfAttackTurn - 1)
                              : std::numeric_limits<float>::infinity();
}

eng::TweenHandle TurnSkill::CastingOffAfter(float seconds) {
    eng::Ref<TurnSkill> self(this);
    const uint32_t cast = serial;
    return eng::Tweens::DelayedCall(seconds, [self, cast] {
        TurnSkill* skill = self.Get();
        if (skill == nullptr || !skill->IsCasting(cast)) return;
        if (Entity* owner = skill->caster.Get())
            if (AnimatorHandler* animator = owner->animator.Get()) animator->SetBool("Casting", false);
    });
}

bool TurnSkill::IsCasting(uint32_t cast) const {
    const Entity* owner = caster.Get();
    const Equipment* gear = owner ? owner->equipment.Get() : nullptr;
    // The pointer alone would also match a recast of this skill; the serial rules that out.
    return cast == serial && gear != nullptr && gear->castingSkill.Get() == this;
}

void TurnSkill::SpawnReleaseEffect() {
    if (Entity* owner = caster.Get())
        effect = PayloadPool::Spawn(effectTemplate.Get(), owner->position(), owner->transform()->rotation());
}

void TurnSkill::ReturnReleaseEffect() {
    PayloadPool::Return(effect);
    effect = {};
}
