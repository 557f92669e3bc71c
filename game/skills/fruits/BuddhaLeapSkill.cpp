/*
 * Moves the caster to its target's position by a delayed tween, then deals damage around the
 * caster at the release. The goal is fixed at the cast start, so a target that walks away is not
 * followed. The tween's callbacks pair take-off with landing, and a cancel reaches the landing by
 * killing the tween.
 */
#include "game/skills/fruits/BuddhaLeapSkill.h"

#include "engine/tween/Tweens.h"
#include "game/entities/Entity.h"
#include "game/skills/Airborne.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
constexpr float kLeapBlastSeconds = 1.5f;
}  // namespace

void BuddhaLeapSkill::OnCastingStarted() {
    moveTween.Kill();
    DamageSkill::OnCastingStarted();
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    // Must come before the goal is read, since that line dereferences the target.
    if (!CheckTarget()) {
        CancelOwnCast();
        return;
    }
    goal = owner->target->position();
    eng::Ref<Entity> flyer(owner);
    // The flight fills the time between leaving and release: a release at 0.8 and a start at 0.2
    // give 0.6 seconds. The clamp keeps a release earlier than the start from giving a negative
    // duration.
    moveTween =
        eng::Tweens::Move(owner->transform(), goal, std::max(0.0f, releaseDamageTime - startMoveTime));
    // Off the navigation mesh for the flight, back on it wherever it ends.
    moveTween.SetDelay(startMoveTime).OnStart([flyer] { Airborne::TakeOff(flyer.Get()); }).OnKill([flyer] {
        Airborne::Land(flyer.Get());
    });
}

void BuddhaLeapSkill::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    PayloadPool::SpawnFor(explosionEffectTemplate.Get(), goal, owner->transform()->rotation(),
                          kLeapBlastSeconds);
    // Each collider of a fighter in range counts.
    ForEachAttackable(owner->position(), damangeRange, 0, [this](Entity* victim, eng::Collider*) {
        Hit(victim, percentDamage());
        // Ends the search once a hit has left no caster to strike for.
        return caster.Get() != nullptr;
    });
}

void BuddhaLeapSkill::OnCancelCast(bool noCooldown) {
    DamageSkill::OnCancelCast(noCooldown);
    if (!noCooldown) moveTween.Kill();
}
