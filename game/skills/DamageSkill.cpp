/*
 * Aims a damaging cast and supplies the steps its subclasses strike with. OnCastingStarted stores
 * the aim in `direction`, whose length matters as much as its heading: UnitDirection takes the
 * heading, and AimPointShortOf also uses the length as the distance to travel. Both therefore
 * describe the latest start, not where the target stands now.
 */
#include "game/skills/DamageSkill.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/physics/Collider.h"
#include "game/entities/Attackables.h"
#include "game/entities/Entity.h"
#include "game/framework/Utils.h"
#include "game/player/Player.h"

namespace {
// Below this length the aim has no usable heading, and dividing by it would give huge or undefined
// values.
constexpr float kShortestAim = 0.00001f;
}  // namespace

void DamageSkill::OnCastingStarted() {
    BaseSkill::OnCastingStarted();
    SwitchOnPlayerAutoAttack();
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    const bool hasTarget = CheckTarget();
    if (hasTarget)
        direction = Utils::Direction2D(owner->position(), owner->target->position());
    else
        direction = owner->transform()->forward() * castRange();
    // With no living target the caster keeps its facing, which is already the aim.
    if (lookAtTarget && hasTarget) {
        // Yaw only: the caster stays upright.
        const glm::vec3 flat = Utils::Direction2D(owner->position(), owner->target->position());
        // Directly above or below the target there is no heading; atan2(0, 0) would swing the
        // caster to face +z.
        if (flat.x != 0 || flat.z != 0) {
            // x comes before z because yaw is counted from +z: a target along +x gives a quarter
            // turn.
            const float yaw = std::atan2(flat.x, flat.z);
            owner->transform()->SetRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
        }
    }
}

void DamageSkill::OnFinishCast() {
    BaseSkill::OnFinishCast();
    // Repeated at the end, so an automatic attack switched off during the cast comes back on.
    SwitchOnPlayerAutoAttack();
}

void DamageSkill::SwitchOnPlayerAutoAttack() {
    if (!autoAttack) return;
    if (Player* player = dynamic_cast<Player*>(caster.Get())) player->autoAttack = true;
}

void DamageSkill::ForEachAttackable(const glm::vec3& centre, float radius, float coneAngle,
                                    const std::function<bool(Entity*, eng::Collider*)>& visit) {
    ForEachAttackableAround(
        caster, centre, radius, interactLayer, [&](Entity* victim, eng::Collider* collider) {
            const Entity* owner = caster.Get();
            // The cone opens from the caster even when `centre` lies elsewhere, and it tests the
            // collider's position rather than the fighter's. Returning true skips this one and
            // lets the search go on.
            if (coneAngle > 0 && !Utils::CheckInCone(owner->position(), owner->transform()->forward(),
                                                     collider->transform()->position(), coneAngle))
                return true;
            return visit(victim, collider);
        });
}

glm::vec3 DamageSkill::UnitDirection() const {
    const float length = glm::length(direction);
    return length > kShortestAim ? direction / length : glm::vec3(0);
}

// An aim 5 long with shortBy 1.5 gives a point 3.5 ahead; an aim 1 long gives the caster's own
// position.
glm::vec3 DamageSkill::AimPointShortOf(float shortBy) const {
    const Entity* owner = caster.Get();
    const glm::vec3 from = owner ? owner->position() : transform()->position();
    // A target nearer than `shortBy` keeps the caster where it is, rather than
    // sending it backwards, away from the target.
    const float travel = std::max(0.0f, glm::length(direction) - shortBy);
    return from + UnitDirection() * travel;
}

bool DamageSkill::IsCasting() const {
    const Entity* owner = caster.Get();
    const Equipment* gear = owner ? owner->equipment.Get() : nullptr;
    return gear != nullptr && gear->castingSkill.Get() == this;
}

void DamageSkill::CancelOwnCast() {
    if (!IsCasting()) return;
    // IsCasting has just shown that the caster and its equipment exist, which this call relies on.
    caster->equipment->CancelCast(false);
}

void DamageSkill::Hit(Entity* victim, float fraction, float stunChance, float stunTime) {
    if (Entity* owner = caster.Get())
        if (Combat* combat = owner->combat.Get())
            combat->DealDamageAt(victim, fraction, stunChance, stunTime);
}
