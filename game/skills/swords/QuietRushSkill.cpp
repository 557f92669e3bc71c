/*
 * Freezes the caster's animation for the length of the inherited dash. The release stops the pose
 * before starting the dash and ties its restoration to the dash's tween, so the two end together.
 * The effects are all timed and need no clean-up.
 */
#include "game/skills/swords/QuietRushSkill.h"

#include "game/entities/Entity.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
constexpr float kQuietRushEnergySeconds = 0.5f;
constexpr float kQuietRushCollideSeconds = 0.75f;

// Does nothing for a fighter that is gone or has no animator, which lets the callbacks pass Get()
// straight in.
void SetPoseSpeed(Entity* fighter, float speed) {
    if (fighter != nullptr)
        if (AnimatorHandler* animator = fighter->animator.Get()) animator->SetSpeed(speed);
}
}  // namespace

void QuietRushSkill::OnCastingStarted() {
    DashThroughSkill::OnCastingStarted();
    if (Entity* owner = caster.Get())
        PayloadPool::SpawnFor(energyEffectTemplate.Get(), owner->position(), owner->transform()->rotation(),
                              kQuietRushEnergySeconds);
}

void QuietRushSkill::StartReleaseDamage() {
    DashThroughSkill::StartReleaseDamage();
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    SetPoseSpeed(owner, 0);
    eng::TweenHandle dash = StartDash(nullptr);
    // Without a running tween no kill callback would come, so the pose is released here.
    if (!dash.IsActive()) {
        SetPoseSpeed(owner, 1);
        return;
    }
    // A reference instead of the raw pointer, since the callback may run after the fighter is
    // gone.
    eng::Ref<Entity> fighter(owner);
    // The kill callback also runs after completion, so every ending restores the pose.
    dash.OnKill([fighter] { SetPoseSpeed(fighter.Get(), 1); });
}

void QuietRushSkill::OnDashHit(Entity* victim) {
    PlayAtCaster(impactAudio);
    DashThroughSkill::OnDashHit(victim);
    if (const Entity* owner = caster.Get())
        PayloadPool::SpawnFor(collideEffectTemplate.Get(), victim->position(), owner->transform()->rotation(),
                              kQuietRushCollideSeconds);
}

void QuietRushSkill::OnCancelCast(bool noCooldown) {
    DashThroughSkill::OnCancelCast(noCooldown);
    // With noCooldown set the pose is left to the dash's kill callback.
    if (!noCooldown) SetPoseSpeed(caster.Get(), 1);
}
