/*
 * Offers tests and actions on an Entity that hold no state of their own: when to step, whether the
 * fighter is out of health or held, which skill comes next, and how to walk into its range. The
 * reach test and the walk both go through CurrentSkill and Range, so choosing another skill
 * changes both.
 */
#include "game/entities/AiFighter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/entities/Entity.h"
#include "game/entities/Movement.h"
#include "game/framework/Utils.h"
#include "game/items/Weapon.h"
#include "game/skills/BaseSkill.h"

namespace {

// Without a config the range is 0, and no distance is below 0, so the target then counts as out of
// reach.
float Range(const BaseSkill& skill) {
    return skill.skillConfig ? skill.skillConfig->castRange : 0.0f;
}

}  // namespace

bool AiFighter::StepsThisFrame() {
    return eng::Time::frameCount() % kStepEvery == 0;
}

bool AiFighter::HealthIsZero(const Entity* e) {
    const Health* h = e != nullptr ? e->health.Get() : nullptr;
    return h != nullptr && h->current() == 0;
}

bool AiFighter::Stunned(const Entity& e) {
    const double now = eng::Time::time();
    // Both ends are inclusive: at the exact end time the fighter is still held.
    return now <= e.stunTimeEnd || now <= e.freezeTimeEnd;
}

BaseSkill* AiFighter::CurrentSkill(const Entity& e) {
    const Equipment* gear = e.equipment.Get();
    return gear != nullptr ? gear->GetCurrentSkill() : nullptr;
}

bool AiFighter::TargetOutOfReach(const Entity& e) {
    const Entity* t = e.target.Get();
    const BaseSkill* skill = CurrentSkill(e);
    // False here means there is nothing to walk to or strike with, not that the target is within
    // reach.
    if (t == nullptr || skill == nullptr) return false;
    const glm::vec3 here = e.position();
    const eng::Collider* body = t->col.Get();
    const glm::vec3 nearest = body != nullptr ? body->ClosestPoint(here) : t->position();
    return !(Utils::DistanceFromTo(here, nearest) < Range(*skill));
}

void AiFighter::Approach(Entity& e, bool turn) {
    const Entity* t = e.target.Get();
    Movement* m = e.movement.Get();
    const BaseSkill* skill = CurrentSkill(e);
    if (t == nullptr || m == nullptr || skill == nullptr) return;
    const glm::vec3 point = Utils::ClosestPoint(*t, e.position());
    if (turn) m->LookAtY(point);
    // With a range of 4 the walk stops 3 short of the body, which leaves a margin of 1 inside the
    // reach that TargetOutOfReach tests.
    m->Navigate(point, kApproachFactor * Range(*skill));
}

void AiFighter::CancelCast(Entity& e) {
    if (Equipment* gear = e.equipment.Get()) gear->CancelCast(false);
}

bool AiFighter::ChooseNextSkill(Entity& e) {
    Equipment* gear = e.equipment.Get();
    const Weapon* w = gear != nullptr ? gear->weaponInUse() : nullptr;
    if (w == nullptr || w->skills.empty()) {
        eng::Log::Error(e.gameObject()->name() + " has no skills to attack with.");
        return false;
    }
    gear->currentSkill = gear->NextSkill();
    return true;
}
