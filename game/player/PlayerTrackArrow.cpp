/*
 * Draws a scrolling line along the navigation path from this object to a target point. TurnOnTrack
 * stores the target, and Update recalculates the path each frame while tracking is on.
 */
#include "game/player/PlayerTrackArrow.h"

#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "game/framework/Utils.h"

void PlayerTrackArrow::Start() {
    path.ClearCorners();
    eng::LineRenderer* line = lineRender.Get();
    if (line == nullptr) return;
    line->transform()->SetRotation(eng::QuatFromEuler({90, 0, 0}));
    // The line's own copy, so its scrolling leaves other users of the material alone.
    if (auto* shared = dynamic_cast<eng::Material*>(line->material.Get())) {
        directorMaterial = shared->Clone();
        line->material = directorMaterial.Get();
    }
}

void PlayerTrackArrow::Update() {
    eng::LineRenderer* line = lineRender.Get();
    if (!tracking || line == nullptr) return;
    if (!eng::NavMesh::CalculatePath(transform()->position(), trackTargetPosition, eng::NavMesh::AllAreas,
                                     path) ||
        path.corners().empty()) {
        // Only the line is emptied; tracking stays on, so it reappears once a path is found.
        line->SetPositionCount(0);
        return;
    }
    std::vector<glm::vec3> points = path.corners();
    // Raises a copy of the corners off the ground; the length below uses the unraised path.
    for (glm::vec3& p : points) p.y += 0.1f;
    line->SetPositions(points);
    // Repeats grow with the path's length, so the arrows keep their size.
    line->textureScale = {kArrowsPerUnit * Utils::CalculatePathDistance(path.corners()), 1};
    line->textureOffset = {line->textureOffset.x - kScrollSpeed * eng::Time::deltaTime(), 0};
}

void PlayerTrackArrow::TurnOnTrack(const glm::vec3& target) {
    trackTargetPosition = target;
    tracking = true;
}

void PlayerTrackArrow::TurnOnTrack(const eng::Transform* target) {
    // The position is read once; a target that moves later is not followed.
    if (target != nullptr) TurnOnTrack(target->position());
}

void PlayerTrackArrow::TurnOffTrack() {
    // Cleared here because Update returns early once tracking is off.
    if (eng::LineRenderer* line = lineRender.Get()) line->SetPositionCount(0);
    tracking = false;
}
