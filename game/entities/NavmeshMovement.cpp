/*
 * Drives a navigation agent through walks and chases. Navigate records a destination and sends the
 * agent there; Chase records the transform to follow, and Update calls Navigate for it each time
 * the tracking countdown falls below zero, while a coroutine waits for the arrival. Speeds set
 * through ApplySpeed are remembered, which lets Update tell them from a speed set by SetSpeed and
 * leave the latter alone. Off the ground, neither Navigate nor Chase switches the agent on.
 */
#include "game/entities/NavmeshMovement.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "game/entities/Entity.h"
#include "game/framework/Utils.h"

namespace {

constexpr float kMovingSlack = 0.2f;
// The agent brakes exactly at its stopping distance; stopping a little inside
// the walk's own radius lets the arrival wait see the walk end.
constexpr float kArrivalMargin = 0.1f;

float AgentStoppingDistance(float stopDistance) {
    // A stopping distance of 2 brakes the agent at 1.9, inside the strict "less than 2" test of
    // WaitArrival; distances below the margin become 0.
    return std::max(0.0f, stopDistance - kArrivalMargin);
}

void SetAnimatorFloat(const Movement& m, const char* name, float value) {
    if (const Entity* e = m.entity.Get())
        if (AnimatorHandler* a = e->animator.Get()) a->SetFloat(name, value);
}

}  // namespace

void NavmeshMovement::Operations(eng::OpTable<NavmeshMovement>& ops) {
    ops("SetSpeed", &NavmeshMovement::SetSpeed);
    ops("DebugPath", &NavmeshMovement::DebugPath);
    ops("DisableNavmesh", &NavmeshMovement::DisableNavmesh);
}

void NavmeshMovement::InitComponent(bool active) {
    Movement::InitComponent(active);
    grounded = true;
    StartCoroutine(EnableAgentNextFrame());
    ApplySpeed(moveSpeed());
}

eng::Routine NavmeshMovement::EnableAgentNextFrame() {
    co_await eng::NextFrame();
    // Grounded is tested after the wait, because the fighter may have been lifted during that
    // frame.
    if (eng::NavMeshAgent* a = agent.Get(); a != nullptr && grounded) a->SetEnabled(true);
}

eng::Routine NavmeshMovement::DisableAgentNextFrame() {
    co_await eng::NextFrame();
    if (eng::NavMeshAgent* a = agent.Get()) a->SetEnabled(false);
}

void NavmeshMovement::EnableController(bool enable) {
    // Lifted into the air (by a leap, or by another's skill), the fighter
    // keeps its agent off until it lands: the agent would pull it down.
    if (enable && !grounded) return;
    if (eng::NavMeshAgent* a = agent.Get()) a->SetEnabled(enable);
}

bool NavmeshMovement::IsMoving() {
    return Utils::DistanceFromTo(transform()->position(), destination) > stopDistance + kMovingSlack;
}

void NavmeshMovement::Navigate(const glm::vec3& to, float stoppingDistance) {
    eng::NavMeshAgent* a = agent.Get();
    // Recorded even when the agent cannot walk now, since IsMoving and reachDestination measure
    // against these fields and not the agent's state.
    destination = to;
    stopDistance = stoppingDistance;
    if (a != nullptr && grounded) {
        a->SetEnabled(true);
        a->SetIsStopped(false);
        a->SetDestination(to);
        a->SetStoppingDistance(AgentStoppingDistance(stoppingDistance));
    }
    SetAnimatorFloat(*this, "Speed", 1);
    ApplySpeed(moveSpeed());
}

void NavmeshMovement::Warp(const glm::vec3& position) {
    if (eng::NavMeshAgent* a = agent.Get()) a->Warp(position);
}

void NavmeshMovement::Stop() {
    SetAnimatorFloat(*this, "Speed", 0);
    if (eng::NavMeshAgent* a = agent.Get()) {
        // An inactive agent has no walk to halt; the speed, target and lock below are reset either
        // way.
        if (a->isActiveAndEnabled()) {
            a->SetStoppingDistance(0);
            a->SetIsStopped(true);
            a->ResetPath();
        }
    }
    // A remembered speed of 0 also keeps Update from raising the speed again while the fighter
    // stands.
    ApplySpeed(0);
    target = nullptr;
    forceChasing = false;
}

void NavmeshMovement::Pause() {
    ApplySpeed(0);
    if (const Entity* e = entity.Get())
        if (AnimatorHandler* a = e->animator.Get()) a->SetSpeed(0);
}

void NavmeshMovement::Continue() {
    if (const Entity* e = entity.Get())
        if (AnimatorHandler* a = e->animator.Get()) a->SetSpeed(1);
    ApplySpeed(moveSpeed());
}

void NavmeshMovement::Chase(eng::Transform* followed, float stoppingDistance, std::function<void()> callback,
                            bool lockMovement) {
    // A new distance or callback for the same transform is dropped too; calling Stop first clears
    // the target and lets them take effect.
    if (followed != nullptr && target.Get() == followed) return;
    // Left running, the old wait would measure against the new target's position and fire the
    // previous callback.
    if (arrivalWait) {
        StopCoroutine(arrivalWait);
        arrivalWait = {};
    }
    const float speed = moveSpeed();
    ApplySpeed(speed);
    // No destination is set here: the first path comes from Update, once the countdown left from
    // the last chase falls below zero.
    if (eng::NavMeshAgent* a = agent.Get(); a != nullptr && grounded) {
        a->SetEnabled(true);
        a->SetIsStopped(false);
        a->SetStoppingDistance(AgentStoppingDistance(stoppingDistance));
    }
    stopDistance = stoppingDistance;
    target = followed;
    if (followed != nullptr) targetDestination = followed->position();
    // An unlocked chase does not lift an earlier lock; Stop and the arrival do.
    if (lockMovement) forceChasing = true;
    const eng::NavMeshAgent* a = agent.Get();
    const float agentSpeed = a ? a->speed() : speed;
    // The animator gets the agent's speed as a share of moveSpeed, and 0 when moveSpeed is 0,
    // which avoids the division.
    SetAnimatorFloat(*this, "Speed", speed > 0 ? agentSpeed / speed : 0.0f);
    if (callback) arrivalWait = StartCoroutine(WaitArrival(std::move(callback)));
}

eng::Routine NavmeshMovement::WaitArrival(std::function<void()> callback) {
    // On the ground plane: an agent stands on the mesh, a little above the
    // ground where the target's point lies.
    auto arrived = [this] {
        return Utils::DistanceFromTo(transform()->position(), targetDestination) < stopDistance;
    };
    co_await eng::Until(arrived);
    // Cleared before the callback, which may start another chase: that chase must not stop this
    // routine while it is still running, nor have its own handle erased afterwards.
    arrivalWait = {};
    forceChasing = false;
    // Stopping first empties the target, so the callback can chase the same transform again
    // without meeting Chase's early return.
    Stop();
    callback();
}

void NavmeshMovement::Update() {
    eng::Transform* followed = target.Get();
    if (followed != nullptr) {
        trackingCountdown -= eng::Time::deltaTime();
        if (trackingCountdown < 0) {
            Navigate(followed->position(), stopDistance);
            trackingCountdown = trackingDuration;
        }
    }
    // Speed bonuses come and go with status effects and gear: a walking agent
    // follows them at once rather than at its next path.
    eng::NavMeshAgent* a = agent.Get();
    if (a != nullptr && appliedSpeed > 0 && a->speed() == appliedSpeed) ApplySpeed(moveSpeed());
}

void NavmeshMovement::ApplySpeed(float speed) {
    appliedSpeed = speed;
    if (eng::NavMeshAgent* a = agent.Get()) a->SetSpeed(speed);
}

void NavmeshMovement::SetSpeed(float speed) {
    // No agent speed matches -1 in Update's test, so this speed holds until the next ApplySpeed.
    appliedSpeed = -1;
    if (eng::NavMeshAgent* a = agent.Get()) a->SetSpeed(speed);
}

void NavmeshMovement::DebugPath() {
    eng::LineRenderer* line = lineRenderer.Get();
    eng::NavMeshAgent* a = agent.Get();
    if (line == nullptr || a == nullptr) return;
    const eng::NavMeshPath path = a->path();
    std::vector<glm::vec3> points{transform()->position()};
    const std::vector<glm::vec3>& corners = path.corners();
    // The path's first corner is skipped because the line already starts at the fighter's own
    // position.
    for (size_t i = 1; i < corners.size(); ++i) points.push_back(corners[i]);
    line->SetPositions(points);
}

void NavmeshMovement::DisableNavmesh() {
    StartCoroutine(DisableAgentNextFrame());
}

bool NavmeshMovement::reachDestination() const {
    // This is the full distance, height included, whereas IsMoving and the arrival wait measure on
    // the ground plane.
    return glm::distance(transform()->position(), destination) < stopDistance;
}

bool NavmeshMovement::nearHider() const {
    const eng::Transform* followed = target.Get();
    return followed != nullptr && glm::distance(transform()->position(), followed->position()) < stopDistance;
}
