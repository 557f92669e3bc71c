/*
 * Times a series of kicks around the caster and the spin effect that goes with them.
 * OnCastingStarted lays out the turns and the getting up, StartReleaseDamage puts the effect on a
 * timer, and ApplyDamage strikes one turn.
 */
#include "game/skills/styles/BreakDanceSkill.h"

#include "game/entities/Entity.h"
#include "game/skills/SkillHits.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
constexpr float kBreakDanceTail = 0.75f;
// The dancer gets up half a second after the last kick.
constexpr float kBreakDanceCastingOff = kBreakDanceTail - 0.5f;
constexpr float kBreakDanceEffectSeconds = 0.75f;
}  // namespace

void BreakDanceSkill::OnCastingStarted() {
    TurnSkill::OnCastingStarted();
    SpreadTurns(kBreakDanceTail);
    // With a castTime of 3 s, the turns end at 2.25 s and the dancer gets up at 2.75 s.
    CastingOffAfter(castTime - kBreakDanceCastingOff);
}

void BreakDanceSkill::StartReleaseDamage() {
    TurnSkill::StartReleaseDamage();
    PayloadPool::ReturnAfter(effect, kBreakDanceEffectSeconds);
}

void BreakDanceSkill::OnFinishCast() {
    // Calls DamageSkill directly, passing over TurnSkill's own finish, so that the timer set at
    // the release decides when the effect goes.
    DamageSkill::OnFinishCast();
}

void BreakDanceSkill::ApplyDamage() {
    // At the skill's own object, on the caster's weapon.
    PayloadPool::PlaySound(impactAudio, transform());
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    ForEachAttackable(owner->position(), castRange(), 0, [&](Entity* victim, eng::Collider*) {
        // The damage is not divided by the number of turns, so a victim in reach for 4 turns takes
        // it 4 times.
        SkillHits::Damage(caster.Get(), victim, percentDamage());
        SkillHits::Apply(victim, burnData.Get());
        return true;
    });
}
