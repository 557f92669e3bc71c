/*
 * Implements what fighters share in moving: speed with bonuses, facing, the check for being held
 * in place, and the dash. A dash first cuts its target short at a blocker, then lays waypoints
 * along the ground and hands them to a path tween. On each tween update CheckCollider probes ahead
 * and a hit kills the tween. Pausing, speeding up and switching the controller do nothing at this
 * level and are there to be overridden.
 */
#include "game/entities/Movement.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"
#include "game/entities/Entity.h"
#include "game/framework/Utils.h"

namespace {

constexpr float kProbeLength = 3;

glm::vec3 BodyCenter(const Movement& m) {
    const Entity* e = m.entity.Get();
    return e ? e->center() : m.transform()->position();
}

}  // namespace

void Movement::Operations(eng::OpTable<Movement>& ops) {
    ops("Stop", &Movement::Stop);
    ops("Pause", &Movement::Pause);
    ops("Continue", &Movement::Continue);
    ops("LookAtTarget", &Movement::LookAtTarget);
}

float Movement::moveSpeed() {
    const float bonus =
        bonusComponents.Sum<float>(*this, [](IMovementBonus& b) { return b.GetSpeedBonus(); });
    // Bonuses are summed before scaling: 0.2 and 0.1 on a base of 5 give 6.5.
    return baseSpeed * (1 + bonus);
}

void Movement::InitComponent(bool active) {
    EntityComponent::InitComponent(active);
    grounded = true;
}

void Movement::EnableController(bool) {}

bool Movement::notMoveable() {
    const Entity* e = entity.Get();
    if (e == nullptr) return false;
    if (e->isFreezed || e->isStuned) return true;
    const Equipment* gear = e->equipment.Get();
    return gear != nullptr && !gear->allowMoving();
}

void Movement::SpeedUp(float) {}
void Movement::Pause() {}
void Movement::Continue() {}

void Movement::LookAtY(const glm::vec3& point) {
    const glm::vec3 own = transform()->position();
    const glm::vec3 flat(point.x - own.x, 0, point.z - own.z);
    // Facing a point straight above or below has no direction: keep the current one.
    if (glm::dot(flat, flat) < 1e-12f) return;
    transform()->SetRotation(eng::LookRotation(flat));
}

void Movement::LookAtTarget() {
    const Entity* e = entity.Get();
    if (e == nullptr) return;
    const Entity* t = e->target.Get();
    if (t != nullptr && t->alive()) LookAtY(t->position());
}

bool Movement::CheckCollider(const glm::vec3& moveVector) {
    if (glm::dot(moveVector, moveVector) <= 0) return false;
    // Mirrors the position through the body's centre: with the feet at height 0 and the centre at
    // 1, the ray starts at height 2.
    const glm::vec3 origin = 2.0f * BodyCenter(*this) - transform()->position();
    eng::RaycastHit hit;
    return eng::Physics::Raycast(origin, moveVector, hit, kProbeLength, blockLayer);
}

eng::TweenHandle Movement::Dash(const glm::vec3& target, float speed, std::function<void()> updateCallback,
                                std::function<void()> completedCallback) {
    const glm::vec3 start = transform()->position();
    const glm::vec3 moveVector = target - start;
    const glm::vec3 center = BodyCenter(*this);

    glm::vec3 end = target;
    const float reach = glm::length(moveVector);
    eng::RaycastHit hit;
    if (reach > 0 && eng::Physics::Raycast(center, moveVector, hit, reach, blockLayer)) end = hit.point;

    const float d = Utils::DistanceFromTo(start, end);
    const glm::vec3 toEnd = end - start;
    const float toEndLength = glm::length(toEnd);
    const glm::vec3 dir = toEndLength <= 0.00001f ? glm::vec3(0) : toEnd / toEndLength;

    std::vector<glm::vec3> waypoints;
    if (d > 1) {
        // Samples lie half a unit apart: on level ground d = 3 gives 7 of them, from 0 to 3 units
        // along the way.
        const int steps = static_cast<int>(2 * d) + 1;
        glm::vec3 search = center;
        float lastHeight = 0;
        for (int i = 0; i < steps; ++i) {
            const glm::vec3 ground = Utils::GetGroundPoint(search);
            lastHeight = ground.y;
            // A result practically at the world origin ends the sampling; the end point is still
            // added below.
            if (glm::dot(ground, ground) < 1e-10f) break;
            waypoints.push_back(ground);
            // Searching from one unit above the last ground point lets the path follow rising
            // ground.
            search = ground + 0.5f * dir + glm::vec3(0, 1, 0);
        }
        waypoints.push_back(Utils::GetGroundPoint({end.x, lastHeight + 1, end.z}));
    } else {
        // A dash of one unit or less stays at its start, yet its tween still gets d / speed as
        // duration.
        waypoints.push_back(start);
    }

    const float duration = speed > 0 ? d / speed : 0.0f;
    eng::TweenHandle tween =
        eng::Tweens::Path(transform(), std::move(waypoints), duration, eng::PathType::Linear, 10);
    // The callback can outlive this component, so it holds a Ref and checks it on each update.
    eng::Ref<Movement> self(this);
    tween.SetOwner(this).OnUpdate([self, moveVector, handle = tween, update = std::move(updateCallback)] {
        Movement* m = self.Get();
        if (m == nullptr) return;
        if (m->CheckCollider(moveVector)) {
            eng::TweenHandle h = handle;
            h.Kill();
        }
        // Also runs on the update whose probe has just killed the dash.
        if (update) update();
    });
    if (completedCallback) tween.OnComplete(std::move(completedCallback));
    dashTween = tween;
    return tween;
}
