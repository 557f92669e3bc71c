/*
 * Runs the Recast pipeline over one set of triangles: mark the walkable ones by slope, voxelise,
 * filter, shrink by the agent's radius, trace regions into polygons, then pack them as a single
 * Detour tile. Each stage consumes the one before it, so their order is fixed. A stage that fails,
 * or an input with nothing to walk on, returns the result as it stands: settings filled in, no
 * tile and a polygon count of 0. Working data is held by smart pointers, so these early returns
 * leak nothing.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <memory>

#include "engine/core/Log.h"

namespace eng {

namespace {

// Passes Recast's errors on to the engine log and drops its progress and warning messages. Timing
// is switched off.
class BuildLog : public rcContext {
public:
    BuildLog() : rcContext(true) { enableTimer(false); }

protected:
    void doLog(const rcLogCategory category, const char* msg, const int) override {
        if (category == RC_LOG_ERROR) Log::Error(std::string("Navigation mesh build: ") + msg);
    }
};

// Recast's objects must go back through their own rcFree functions, not `delete`. The function is
// a template argument, so the deleter stores nothing.
template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using Compact = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using Contours = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using Detail = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Walkable polygons all share one area; the flag is what Detour's filters test.
constexpr unsigned short kWalkFlag = 1;

}  // namespace

NavMeshData NavMeshBuilder::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
    NavMeshData out;
    out.settings = settings;
    const int nv = static_cast<int>(geometry.vertices.size());
    const int nt = geometry.triangleCount();
    // Written as !(x > 0) so that NaN is refused along with zero and negatives; both sizes are
    // divisors below.
    if (nv == 0 || nt == 0 || !(settings.cellSize > 0) || !(settings.cellHeight > 0)) return out;

    std::vector<float> verts;
    verts.reserve(static_cast<size_t>(nv) * 3);
    float bmin[3] = {geometry.vertices[0].x, geometry.vertices[0].y, geometry.vertices[0].z};
    float bmax[3] = {bmin[0], bmin[1], bmin[2]};
    for (const glm::vec3& v : geometry.vertices) {
        verts.insert(verts.end(), {v.x, v.y, v.z});
        for (int k = 0; k < 3; ++k) {
            bmin[k] = std::min(bmin[k], v[k]);
            bmax[k] = std::max(bmax[k], v[k]);
        }
    }
    // Room above the highest ground for the agent to stand.
    bmax[1] += settings.agentHeight;

    // Ground faces by their slope, either side up; everything else blocks.
    const float walkableY = std::cos(glm::radians(settings.agentSlope));
    // All triangles start as obstacles and are raised to walkable one by one. Obstacles are still
    // rasterised, so they block the ground they stand on.
    std::vector<unsigned char> areas(static_cast<size_t>(nt), RC_NULL_AREA);
    bool anyGround = false;
    for (int i = 0; i < nt; ++i) {
        if (!geometry.walkable[static_cast<size_t>(i)]) continue;
        const glm::vec3& a = geometry.vertices[static_cast<size_t>(geometry.triangles[3 * i])];
        const glm::vec3& b = geometry.vertices[static_cast<size_t>(geometry.triangles[3 * i + 1])];
        const glm::vec3& c = geometry.vertices[static_cast<size_t>(geometry.triangles[3 * i + 2])];
        glm::vec3 n = glm::cross(b - a, c - a);
        float len = glm::length(n);
        // For a unit normal, |y| is the cosine of the slope: at 45 degrees the limit is about
        // 0.707, so a 30 degree ramp (0.866) passes and a 60 degree one (0.5) does not. The length
        // test keeps triangles without area from dividing by zero.
        if (len > 0 && std::abs(n.y) / len >= walkableY) {
            areas[static_cast<size_t>(i)] = RC_WALKABLE_AREA;
            anyGround = true;
        }
    }
    if (!anyGround) return out;

    rcConfig cfg{};
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = settings.agentSlope;
    // World units become whole cells. Height and radius round up so the agent never gets less room
    // than asked, and climb rounds down so it is never offered a higher step. The default settings
    // give 2 / 0.2 = 10 cells of height, 0.4 / 0.2 = 2 of climb and 0.5 / 0.3 = 1.67, so 2, of
    // radius.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    // Border edges longer than about 12 world units are split, whatever the cell size.
    cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region areas count cells, so they scale with the square of cellSize: at 0.3, 64 cells are
    // 5.76 square units. Smaller isolated patches are dropped, and regions under 400 cells are
    // merged with a neighbour where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Six is also the most vertices a Detour polygon can hold.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    BuildLog ctx;
    Heightfield solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return out;
    if (!rcRasterizeTriangles(&ctx, verts.data(), nv, geometry.triangles.data(), areas.data(), nt, *solid,
                              cfg.walkableClimb))
        return out;
    // The first filter can make spans walkable again, such as a low obstacle within climbing
    // height of the ground; the next two only take walkability away. Run later, it could bring
    // back spans they had removed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Compact chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return out;
    // The compact field holds its own copy of what is needed, so the larger voxel data can go
    // early.
    solid.reset();
    // Pulls the walkable area back from walls and ledges by the agent's radius. Paths can then
    // treat the agent as a point and run right along a polygon's edge.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return out;
    // The region step floods outward from this distance field and needs it built first.
    if (!rcBuildDistanceField(&ctx, *chf)) return out;
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return out;

    Contours cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return out;
    PolyMesh pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return out;
    Detail dmesh(rcAllocPolyMeshDetail());
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return out;
    // Erosion and the region limits can remove everything even when some ground was walkable; that
    // counts as an empty mesh, not an error.
    if (pmesh->npolys == 0) return out;
    // Polygons refer to vertices by 16-bit index, with 0xffff reserved for "none".
    if (pmesh->nverts >= 0xffff) {
        Log::Error("Navigation mesh build: too many vertices for one tile");
        return out;
    }

    // Detour's filter passes a polygon only if it shares a flag bit with the mask, so one with
    // flags 0 could never be walked on. Area 0 replaces Recast's own area number.
    for (int i = 0; i < pmesh->npolys; ++i) {
        pmesh->flags[i] = kWalkFlag;
        pmesh->areas[i] = 0;
    }
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // These three are in world units, unlike the cell counts in `cfg`.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        Log::Error("Navigation mesh build: Detour refused the polygons");
        return out;
    }
    // Detour allocated the buffer, so it is copied into the vector and released with dtFree.
    out.tile.assign(data, data + size);
    dtFree(data);
    out.polygonCount = pmesh->npolys;
    return out;
}

}  // namespace eng
