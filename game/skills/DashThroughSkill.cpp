/*
 * Carries the caster along its aim and strikes whoever comes within reach on the way. Starting the
 * cast only prepares the hit list; a subclass chooses when to call StartDash, whose tween then
 * runs HitStep as it moves. It has to come after OnCastingStarted, which sets the aim.
 */
#include "game/skills/DashThroughSkill.h"

#include "game/entities/Entity.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
// The hit sphere rides one unit above the caster's feet.
constexpr float kHitRadius = 1;
const glm::vec3 kHitLift{0, 1, 0};
}  // namespace

void DashThroughSkill::OnCastingStarted() {
    dashTween.Kill();
    DamageSkill::OnCastingStarted();
    dealtDamageEntities.clear();
}

void DashThroughSkill::OnCancelCast(bool noCooldown) {
    DamageSkill::OnCancelCast(noCooldown);
    // A refused cast never started a dash; one still running is the last cast's.
    if (!noCooldown) dashTween.Kill();
}

eng::TweenHandle DashThroughSkill::StartDash(std::function<void()> completed) {
    Entity* owner = caster.Get();
    Movement* movement = owner ? owner->movement.Get() : nullptr;
    if (movement == nullptr) return {};
    // The target's distance plays no part: with a range of 6, a target 2 away is passed by 4.
    const glm::vec3 destination = owner->position() + UnitDirection() * castRange();
    eng::Ref<DashThroughSkill> self(this);
    dashTween = movement->Dash(
        destination, moveSpeed,
        [self] {
            if (DashThroughSkill* s = self.Get()) s->HitStep();
        },
        std::move(completed));
    return dashTween;
}

void DashThroughSkill::HitStep() {
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    ForEachAttackable(owner->position() + kHitLift, kHitRadius, 0, [this](Entity* victim, eng::Collider*) {
        // The search can report a fighter once per collider and again at later steps, so this list
        // keeps it to one blow.
        if (Holds(dealtDamageEntities, victim)) return true;
        dealtDamageEntities.emplace_back(victim);
        OnDashHit(victim);
        return true;
    });
}

void DashThroughSkill::OnDashHit(Entity* victim) {
    Hit(victim, percentDamage());
}
