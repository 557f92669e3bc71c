/*
 * Moves the caster along one arc to the target's position, then strikes around the caster at the
 * release. The cast start fixes goal, which the release reuses for the explosion, and the tween's
 * callbacks pair the take-off with a landing.
 */
#include "game/skills/styles/FlyingKickSkill.h"

#include <algorithm>
#include <memory>

#include "engine/tween/Tweens.h"
#include "game/entities/Entity.h"
#include "game/skills/Airborne.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
constexpr float kExplosionSeconds = 1.2f;
}  // namespace

void FlyingKickSkill::OnCastingStarted() {
    DamageSkill::OnCastingStarted();
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    if (!CheckTarget()) {
        CancelOwnCast();
        return;
    }
    moveTween.Kill();
    goal = owner->target->position();
    // A release at 0.5 s with the default start of 0.15 s leaves 0.35 s in the air; a release
    // before the take-off gives 0 instead of a negative duration.
    const float flight = std::max(0.0f, releaseDamageTime - startMoveTime);
    eng::Ref<Entity> flyer(owner);
    // Stays false if the tween is killed during its delay, so no landing follows without a
    // take-off.
    auto lifted = std::make_shared<bool>(false);
    moveTween = eng::Tweens::Jump(owner->transform(), goal, flightHeight, 1, flight)
                    .SetDelay(startMoveTime)
                    .OnStart([flyer, lifted] {
                        Airborne::TakeOff(flyer.Get());
                        *lifted = true;
                    })
                    .OnKill([flyer, lifted] {
                        // Landed, or stopped in the air: back on the ground either way.
                        if (*lifted) Airborne::Land(flyer.Get());
                    });
}

void FlyingKickSkill::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    PayloadPool::SpawnFor(explosionEffectTemplate.Get(), goal, owner->transform()->rotation(),
                          kExplosionSeconds);
    ForEachAttackable(owner->position(), damangeRange, 0, [this](Entity* victim, eng::Collider*) {
        Hit(victim, percentDamage());
        return true;
    });
}

void FlyingKickSkill::OnCancelCast(bool noCooldown) {
    DamageSkill::OnCancelCast(noCooldown);
    // With noCooldown set the flight plays on to its end.
    if (!noCooldown) moveTween.Kill();
}
