/*
 * Adds two steps to the entity's frame: an automatic walk toward a transform, then casting at the
 * current target. They share the equipment's cacheSkill and castSkillWhenCloser: casting reads
 * them, and cancelling a walk resets them together with the walk's callback and path.
 */
#include "game/gameplay/Player.h"

#include "engine/nav/NavMeshAgent.h"
#include "game/entities/Monster.h"
#include "game/entities/Weapon.h"
#include "game/framework/Utils.h"
#include "game/skills/BaseSkill.h"

void Player::Start() {
    Entity::Start();
    if (!localPlayer) localPlayer = this;
}

bool Player::CanAttack(Entity* victim) {
    return Entity::CanAttack(victim) && dynamic_cast<Monster*>(victim) != nullptr;
}

// The walk steps before casting, so whatever an arrival callback changes is seen by StepCasting in
// the same frame.
void Player::Update() {
    Entity::Update();
    StepAutoMovement();
    StepCasting();
}

bool Player::HasTarget() const {
    const Entity* t = target.Get();
    return t != nullptr && t->alive();
}

void Player::StepCasting() {
    Equipment* gear = equipment.Get();
    if (gear == nullptr || !alive()) return;
    if (!HasTarget()) {
        // Losing the target, or its death, also stops the automatic attack, so a new target is not
        // hit until autoAttack is set again.
        if (gear->castSkillWhenCloser) CancelFocusTargetAttack();
        autoAttack = false;
        return;
    }
    Weapon* weapon = gear->weaponInUse();
    if (gear->castSkillWhenCloser) {
        BaseSkill* skill = weapon ? weapon->GetSkillById(gear->cacheSkill) : nullptr;
        if (skill != nullptr && skill->CheckDistance(target->position())) {
            // Cast before cancelling: the cancel sets cacheSkill to -1, and the cast needs the
            // index.
            gear->CastSkill(gear->cacheSkill);
            CancelFocusTargetAttack();
        }
        return;
    }
    if (gear->IsUnUseableState()) return;
    const int32_t count = weapon ? static_cast<int32_t>(weapon->skills.size()) : 0;
    // With 4 skills, a cacheSkill of 0 to 3 is cast; -1 falls through to skill 0 if autoAttack is
    // on. Without a weapon the count is 0, so no cached skill passes.
    if (gear->cacheSkill >= 0 && gear->cacheSkill < count)
        gear->CastSkill(gear->cacheSkill);
    else if (autoAttack)
        gear->CastSkill(0);
}

void Player::SetDestination(eng::Transform* destination, float stopDistance, std::function<void()> callback,
                            bool lockMovement, bool forceMovement) {
    (void)lockMovement;
    if (forceMovement) {
        autoAttack = false;
        // Must run before the new walk is stored below, because it clears the callback and the
        // agent's path.
        CancelFocusTargetAttack();
        if (Equipment* gear = equipment.Get()) gear->CancelCast(true);
    }
    usingAutoMovement = true;
    autoMoveTarget = destination;
    autoMoveStopDistance = stopDistance;
    autoMoveCallback = std::move(callback);
    if (eng::NavMeshAgent* agent = GetComponent<eng::NavMeshAgent>()) {
        agent->SetEnabled(true);
        agent->SetStoppingDistance(stopDistance);
        if (destination != nullptr) agent->SetDestination(destination->position());
    }
}

void Player::CancelFocusTargetAttack() {
    Equipment* gear = equipment.Get();
    if (gear != nullptr) gear->cacheSkill = -1;
    if (!usingAutoMovement) return;
    usingAutoMovement = false;
    autoMoveCallback = nullptr;
    if (eng::NavMeshAgent* agent = GetComponent<eng::NavMeshAgent>()) agent->ResetPath();
    if (gear != nullptr) gear->castSkillWhenCloser = false;
}

void Player::StepAutoMovement() {
    if (!usingAutoMovement) return;
    eng::Transform* destination = autoMoveTarget.Get();
    if (destination == nullptr) return;
    if (Utils::DistanceFromTo(transform()->position(), destination->position()) <= autoMoveStopDistance) {
        usingAutoMovement = false;
        if (eng::NavMeshAgent* agent = GetComponent<eng::NavMeshAgent>()) agent->ResetPath();
        // The walk is already ended and the callback moved out, so the callback may itself call
        // SetDestination without its new walk being wiped.
        if (auto done = std::move(autoMoveCallback)) done();
        return;
    }
    // The target may move: follow it.
    if (eng::NavMeshAgent* agent = GetComponent<eng::NavMeshAgent>())
        if (agent->isActiveAndEnabled()) agent->SetDestination(destination->position());
}
