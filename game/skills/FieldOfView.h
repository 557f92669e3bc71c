// The fan-shaped ground marker of a coming attack: a sector of viewAngle
// degrees and viewRadius units around the object's forward, rebuilt every
// frame after the updates from rays that stop at obstacles, with the edges
// where a ray starts or stops meeting one refined by bisection. The circle
// marker of SkillWarningZone carries it.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/anim/Mesh.h"
#include "engine/anim/MeshFilter.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"

class FieldOfView : public eng::Behaviour {
    ENG_TYPE(FieldOfView, eng::Behaviour)
public:
    struct ViewCastInfo {
        bool hit = false;
        glm::vec3 point{0};
        float dst = 0;
        float angle = 0;
    };
    struct EdgeInfo {
        glm::vec3 pointA{0};
        glm::vec3 pointB{0};
    };

    float viewRadius = 1;
    // Full opening, in degrees.
    float viewAngle = 90;
    eng::LayerMask targetMask;
    // Layers that cut the rays.
    eng::LayerMask obstacleMask;
    std::vector<eng::Ref<eng::Transform>> visibleTargets;
    // Rays per degree.
    float meshResolution = 0.5f;
    // Bisection steps when refining an edge.
    int32_t edgeResolveIterations = 4;
    // A jump in distance between neighbouring rays that counts as an edge.
    float edgeDstThreshold = 0.5f;
    // Every outer vertex is pushed this far along the local forward axis.
    float maskCutawayDst = 0.1f;
    eng::Ref<eng::MeshFilter> viewMeshFilter;
    std::shared_ptr<eng::Mesh> viewMesh;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("viewRadius", viewRadius);
        v("viewAngle", viewAngle);
        v("targetMask", targetMask);
        v("obstacleMask", obstacleMask);
        v("meshResolution", meshResolution);
        v("edgeResolveIterations", edgeResolveIterations);
        v("edgeDstThreshold", edgeDstThreshold);
        v("maskCutawayDst", maskCutawayDst);
        v("viewMeshFilter", viewMeshFilter);
    }

    void Start() override;
    void LateUpdate() override;

    void DrawFieldOfView();
    // A horizontal ray of viewRadius at `globalAngle` degrees (0 along +z,
    // turning toward +x) against obstacleMask.
    ViewCastInfo ViewCast(float globalAngle) const;
    // Bisects between two rays toward the angle where the first one's
    // kind of ray (hit or miss, at about its distance) ends.
    EdgeInfo FindEdge(const ViewCastInfo& minViewCast, const ViewCastInfo& maxViewCast) const;
    // (sin a, 0, cos a); the object's yaw is added first to a local angle.
    glm::vec3 DirFromAngle(float angleInDegrees, bool angleIsGlobal) const;
};
