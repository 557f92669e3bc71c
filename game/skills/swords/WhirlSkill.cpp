/*
 * Adds a spin to the turn-based damage of its base: the cast start lays out the damage turns and
 * the drop of "Casting", the release starts the rotation tween, and ApplyDamage deals one turn's
 * share.
 */
#include "game/skills/swords/WhirlSkill.h"

#include "engine/tween/Tweens.h"
#include "game/entities/Entity.h"
#include "game/skills/SkillHits.h"

namespace {
constexpr float kWhirlTail = 0.25f;
}  // namespace

void WhirlSkill::OnCastingStarted() {
    TurnSkill::OnCastingStarted();
    SpreadTurns(kWhirlTail);
    delay = CastingOffAfter(lastAttackTime);
}

void WhirlSkill::StartReleaseDamage() {
    TurnSkill::StartReleaseDamage();
    Entity* owner = caster.Get();
    // Also keeps the division below from a zero count.
    if (owner == nullptr || numOfRotations < 1) return;
    eng::Transform* tf = owner->transform();
    // With a castTime of 2.5, a release at 0.5 and 8 rotations, each turn takes 0.25 s.
    const float turnSeconds = (castTime - releaseDamageTime) / static_cast<float>(numOfRotations);
    // Counted through the angles, so each loop is a whole turn, restarting where the spin began.
    rotation = eng::Tweens::Rotate(tf, tf->eulerAngles() + glm::vec3(0, 360, 0), turnSeconds,
                                   eng::RotateMode::Beyond360)
                   .SetEase(eng::Ease::Linear)
                   .SetLoops(numOfRotations);
}

void WhirlSkill::ApplyDamage() {
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    // With 3 attack turns, each one deals a third of percentDamage().
    const float share = percentDamage() / static_cast<float>(numOfAttackTurn);
    ForEachAttackable(owner->position(), castRange(), 0, [&](Entity* victim, eng::Collider*) {
        SkillHits::Damage(caster.Get(), victim, share);
        return true;
    });
}
