// Walks its object over the navigation mesh: SetDestination plans a corridor
// of polygons, and every frame after the updates the agent steers to the next
// corner, speeding up and braking by `acceleration`, turning by
// `angularSpeed`, and keeping to the mesh. Writing the transform moves the
// agent there (it is put back on the mesh on its next step); switching it off
// leaves the object where it is. Monsters, rival fighters and the player's
// automatic walks use it.
#pragma once

#include <DetourPathCorridor.h>

#include <glm/vec3.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"
#include "engine/nav/NavMeshPath.h"

namespace eng {

class NavWorld;

class NavMeshAgent final : public Behaviour {
    ENG_TYPE(NavMeshAgent, Behaviour)
    template <class V>
    void Visit(V& v) {
        Behaviour::Visit(v);
        v("speed", maxSpeed);
        v("angularSpeed", turnSpeed);
        v("acceleration", accel);
        v("stoppingDistance", stopDistance);
        v("updateRotation", turns);
    }

    NavMeshAgent();
    ~NavMeshAgent() override;

    // False, with no path, when the agent is off, off the mesh, or the target is out of reach of the mesh.
    bool SetDestination(const glm::vec3& target);
    const glm::vec3& destination() const { return target; }
    // Drops the path; the agent brakes to a stop.
    void ResetPath();
    // Puts the object at `position`, also while the agent is off. An agent that is on
    // lands on the nearest mesh point; false when there is none.
    bool Warp(const glm::vec3& position);
    // A path from the agent to the target without following it.
    bool CalculatePath(const glm::vec3& target, NavMeshPath& path);

    bool isStopped() const { return stopped; }
    void SetIsStopped(bool value) { stopped = value; }
    bool hasPath() const { return pathSet; }
    // Paths are planned at once, so never waiting for one.
    bool pathPending() const { return false; }
    NavMeshPathStatus pathStatus() const { return pathSet ? status : NavMeshPathStatus::PathInvalid; }
    bool isOnNavMesh() const { return placed; }
    // Along the path's corners to its end; 0 without a path.
    float remainingDistance();
    // The agent's position, then the corners of the rest of its path.
    NavMeshPath path();

    float speed() const { return maxSpeed; }
    void SetSpeed(float value) { maxSpeed = value; }
    float angularSpeed() const { return turnSpeed; }
    void SetAngularSpeed(float degreesPerSecond) { turnSpeed = degreesPerSecond; }
    float acceleration() const { return accel; }
    void SetAcceleration(float value) { accel = value; }
    float stoppingDistance() const { return stopDistance; }
    void SetStoppingDistance(float value) { stopDistance = value; }
    bool updateRotation() const { return turns; }
    void SetUpdateRotation(bool value) { turns = value; }
    const glm::vec3& velocity() const { return currentVelocity; }
    void SetVelocity(const glm::vec3& value) { currentVelocity = value; }

    void OnEnable() override;
    void OnDisable() override;

    // ---- navigation internals ----
    void Step(float dt);
    NavWorld* world = nullptr;

private:
    // Onto the mesh point nearest `position`; false when there is none.
    bool Place(const glm::vec3& position);
    // Placed where its transform is, if it moved or its mesh went away; false when off the mesh.
    bool Follow(bool* moved = nullptr);
    bool Replan();
    bool MoveEnd();
    void WritePosition(const glm::vec3& position);

    float maxSpeed = 3.5f;
    float turnSpeed = 120;
    float accel = 8;
    float stopDistance = 0;
    bool turns = true;

    glm::vec3 target{0};
    glm::vec3 currentVelocity{0};
    bool stopped = false;
    bool pathSet = false;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    bool placed = false;
    int surfaceId = 0;
    int corridorSize = 0;
    std::unique_ptr<dtPathCorridor> corridor;
    uint64_t seenVersion = 0;
    float sincePlan = 0;
};

}  // namespace eng
