// The navigation of one runtime: the meshes in use (the baked mesh of every
// loaded scene, and meshes added by hand), the queries over them, and the
// agents, stepped each frame after the updates. Reached through
// Runtime::Get<NavWorld>(); NavMesh and NavMeshAgent use it.
#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshData.h"

namespace eng {

class NavMeshAgent;

class NavWorld final : public Subsystem {
public:
    // How far from the mesh a path's ends and an agent's position may lie.
    static constexpr float kReachAcross = 2.5f;
    static constexpr float kReachUp = 5;
    static glm::vec3 Reach() { return {kReachAcross, kReachUp, kReachAcross}; }
    // A path whose end lands farther than this from its target, across, is partial.
    static constexpr float kArrivalTolerance = 0.1f;

    struct Surface {
        int id = 0;
        int sceneHandle = 0;  // 0 for meshes added by hand
        int64_t loadSerial = 0;
        dtNavMesh* mesh = nullptr;  // null for an empty mesh
        dtNavMeshQuery* query = nullptr;
        int polygonCount = 0;
        // The connected part of the mesh each polygon lies in: no walk joins
        // polygons of different parts. Empty when not known.
        std::vector<int> regions;
        // False only when no walk can join the two polygons.
        bool Joined(dtPolyRef a, dtPolyRef b) const;
        ~Surface();
    };
    // A point on a polygon of a surface.
    struct Spot {
        Surface* surface = nullptr;
        dtPolyRef ref = 0;
        glm::vec3 point{0};
    };
    struct Route {
        Surface* surface = nullptr;
        std::vector<dtPolyRef> polys;
        glm::vec3 start{0};
        glm::vec3 end{0};
        bool partial = false;
    };

    NavWorld();
    ~NavWorld() override;

    // Null with an error logged when Detour refuses the data.
    Surface* Add(const NavMeshData& data, int sceneHandle = 0, int64_t loadSerial = 0);
    void Remove(int id);
    Surface* Find(int id);
    // Loads the baked meshes of scenes loaded since the last call, drops those of unloaded ones.
    void SyncScenes();

    static dtQueryFilter Filter(int areaMask);
    // The nearest point of any surface within the box around `p`.
    bool Nearest(const glm::vec3& p, const glm::vec3& halfExtents, const dtQueryFilter& filter, Spot& out);
    // Where a route from a spot toward `target` ends: the mesh point nearest the target or, when
    // that lies in a part of the mesh the spot cannot reach, the nearest point it can (`cut`).
    bool End(const Spot& from, const glm::vec3& target, const dtQueryFilter& filter, Spot& out, bool& cut);
    // A route from a spot to the mesh point nearest `target`: partial when it cannot get there.
    bool Plan(const Spot& from, const glm::vec3& target, const dtQueryFilter& filter, Route& out);
    // The corners of a route, start and end included.
    std::vector<glm::vec3> Corners(const Route& route);
    // A route the world keeps, so an agent's re-plan reuses its storage.
    Route& ScratchRoute() { return scratchRoute; }

    void Register(NavMeshAgent* agent);
    void Unregister(NavMeshAgent* agent);

private:
    void StepAgents();

    std::vector<std::unique_ptr<Surface>> surfaces;
    int nextId = 1;
    std::vector<NavMeshAgent*> agents;
    int hookId = 0;
    // Reused from search to search: sized to the longest path asked so far, not to the mesh.
    std::vector<dtPolyRef> searchPolys;
    std::vector<float> cornerPoints;
    std::vector<Ref<NavMeshAgent>> stepping;
    Route scratchRoute;
};

}  // namespace eng
