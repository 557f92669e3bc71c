// Movement over the navigation mesh through the fighter's agent: walking to a
// point, following a moving target with a fresh path every trackingDuration,
// stopping, warping and pausing. Monsters and rival fighters walk with it; the
// player's automatic walks use a second one of its own.
#pragma once

#include <functional>
#include <glm/vec3.hpp>

#include "engine/anim/LineRenderer.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/entities/Movement.h"

class NavmeshMovement : public Movement {
    ENG_TYPE(NavmeshMovement, Movement)
public:
    eng::Ref<eng::NavMeshAgent> agent;
    // The transform being followed; empty when not chasing.
    eng::Ref<eng::Transform> target;
    glm::vec3 destination{0};
    // Where the followed target stood when the chase started: arrival is measured against it.
    glm::vec3 targetDestination{0};
    float trackingDuration = 0.2f;
    // Carries over from one chase to the next.
    float trackingCountdown = 0;
    float stopDistance = 0;
    // A locked chase runs: the player's joystick and skill buttons are ignored.
    bool forceChasing = false;
    eng::Ref<eng::LineRenderer> lineRenderer;

    template <class V>
    void Visit(V& v) {
        Movement::Visit(v);
        v("agent", agent);
        v("trackingDuration", trackingDuration);
        v("lineRenderer", lineRenderer);
    }
    static void Operations(eng::OpTable<NavmeshMovement>& ops);

    void InitComponent(bool active) override;
    // Switching on waits while the fighter is off the ground (not grounded).
    void EnableController(bool enable) override;
    // Farther than stopDistance + 0.2 from the destination, on the ground plane.
    bool IsMoving() override;
    void Navigate(const glm::vec3& destination, float stoppingDistance) override;
    void Warp(const glm::vec3& position) override;
    // Ends a walk or chase; a chase's arrival wait keeps running.
    void Stop() override;
    void Pause() override;
    void Continue() override;
    // Follows `target`; with `callback`, calls it (after stopping) once the
    // fighter comes within stopDistance of where the target stood at the start.
    // Following the transform already followed changes nothing.
    void Chase(eng::Transform* target, float stopDistance, std::function<void()> callback, bool lockMovement);

    void SetSpeed(float speed);
    void DebugPath();
    void DisableNavmesh();
    bool reachDestination() const;
    bool nearHider() const;
    // The arrival wait of the current chase is running.
    bool waitingArrival() const { return arrivalWait.IsRunning(); }

    void Update() override;

private:
    eng::Routine EnableAgentNextFrame();
    eng::Routine DisableAgentNextFrame();
    eng::Routine WaitArrival(std::function<void()> callback);
    // Sets the agent's speed and remembers it, so the per-frame step can keep
    // a walking agent at moveSpeed as bonuses come and go.
    void ApplySpeed(float speed);

    eng::RoutineHandle arrivalWait;
    float appliedSpeed = -1;
};
