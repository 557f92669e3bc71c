/*
 * Holds the loaded navigation meshes, one surface per scene, answers nearest-point and path
 * queries on them, and steps the registered agents once per frame. Surfaces follow the runtime's
 * scenes through SyncScenes, which runs before each agent step and each Nearest call. A query
 * usually begins with Nearest to get a spot, goes through Plan, which settles the end point with
 * End and searches the polygons between, and finishes with Corners. The search buffers are members
 * reused between calls, so queries on one NavWorld must not run at the same time.
 */
#include "engine/nav/NavWorld.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cfloat>
#include <filesystem>
#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"

namespace eng {

namespace {

// Height is ignored, so a target above or below the surface still counts as reached.
float HorizontalDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// Finds the representative of i's group and shortens the chain on the way by pointing entries at
// their grandparents. With 3 -> 2 -> 1 -> 0, Root(3) sets parent[3] to 1, moves to 1 and ends at
// 0.
int Root(std::vector<int>& parent, int i) {
    while (parent[static_cast<size_t>(i)] != i) {
        int& up = parent[static_cast<size_t>(i)];
        up = parent[static_cast<size_t>(up)];
        i = up;
    }
    return i;
}

// Labels the connected parts of a one-tile mesh. Links are taken both ways, so a
// one-way connection joins its two ends too: different labels always mean no walk.
std::vector<int> FindRegions(const dtNavMesh& mesh) {
    // An empty result means "no labels"; Joined then answers true and the path search itself finds
    // out what is reachable.
    if (mesh.getMaxTiles() != 1) return {};
    const dtMeshTile* tile = mesh.getTile(0);
    if (tile == nullptr || tile->header == nullptr) return {};
    const int count = tile->header->polyCount;
    std::vector<int> parent(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) parent[static_cast<size_t>(i)] = i;
    for (int i = 0; i < count; ++i)
        for (unsigned k = tile->polys[i].firstLink; k != DT_NULL_LINK; k = tile->links[k].next) {
            const dtPolyRef to = tile->links[k].ref;
            const int j = static_cast<int>(mesh.decodePolyIdPoly(to));
            // Skips empty links and any that lead outside this tile, which `parent` has no entry
            // for.
            if (to == 0 || mesh.decodePolyIdTile(to) != 0 || j >= count) continue;
            const int a = Root(parent, i), b = Root(parent, j);
            // The lower root wins, so parents never point upwards and no cycle can form. Each
            // group ends up labelled with its lowest polygon index.
            if (a != b) parent[static_cast<size_t>(std::max(a, b))] = std::min(a, b);
        }
    std::vector<int> regions(static_cast<size_t>(count));
    // Polygons joined early may still point at an intermediate parent, so every label is resolved
    // once more after all links are in.
    for (int i = 0; i < count; ++i) regions[static_cast<size_t>(i)] = Root(parent, i);
    return regions;
}

// The point nearest `target` on the polygons of one region that pass the filter.
class NearestInRegion final : public dtPolyQuery {
public:
    NearestInRegion(const NavWorld::Surface& surface, int region, const glm::vec3& target)
        : surface(surface), region(region), target(target) {}

    // Detour may hand over the polygons in several batches. `best` carries over between batches
    // and between searches with larger boxes, so polygons already measured are mostly skipped.
    void process(const dtMeshTile* tile, dtPoly** polys, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            const size_t index = surface.mesh->decodePolyIdPoly(refs[i]);
            if (index >= surface.regions.size() || surface.regions[index] != region) continue;
            // The polygon's footprint bounds its surface across: skip it when that is already too far.
            const dtPoly* poly = polys[i];
            float lo[2] = {FLT_MAX, FLT_MAX}, hi[2] = {-FLT_MAX, -FLT_MAX};
            for (int v = 0; v < poly->vertCount; ++v) {
                const float* p = &tile->verts[poly->verts[v] * 3];
                lo[0] = std::min(lo[0], p[0]);
                hi[0] = std::max(hi[0], p[0]);
                lo[1] = std::min(lo[1], p[2]);
                hi[1] = std::max(hi[1], p[2]);
            }
            // Distance to the footprint along each axis, 0 when the target lies within it. For a
            // target at x = 5 and a footprint from 7 to 9, dx is max(2, 0, -4) = 2. The real
            // distance can only be larger, so skipping on this bound loses no nearer point.
            const float dx = std::max({lo[0] - target.x, 0.0f, target.x - hi[0]});
            const float dz = std::max({lo[1] - target.z, 0.0f, target.z - hi[1]});
            if (dx * dx + dz * dz >= best) continue;
            float closest[3];
            surface.query->closestPointOnPoly(refs[i], &target.x, closest, nullptr);
            const float d = dtVdistSqr(closest, &target.x);
            if (d < best) {
                best = d;
                ref = refs[i];
                point = glm::vec3(closest[0], closest[1], closest[2]);
            }
        }
    }

    const NavWorld::Surface& surface;
    const int region;
    const glm::vec3 target;
    float best = FLT_MAX;  // squared
    dtPolyRef ref = 0;
    glm::vec3 point{0};
};

}  // namespace

// The query works on the mesh, so it goes first. The mesh frees the tile bytes it was given; an
// empty surface has neither.
NavWorld::Surface::~Surface() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}

// True when either polygon has no label: only a definite difference may rule out a walk.
bool NavWorld::Surface::Joined(dtPolyRef a, dtPolyRef b) const {
    const size_t i = mesh->decodePolyIdPoly(a), j = mesh->decodePolyIdPoly(b);
    if (i >= regions.size() || j >= regions.size()) return true;
    return regions[i] == regions[j];
}

NavWorld::NavWorld() {
    // The hook captures `this`, so the destructor has to remove it.
    hookId = Runtime::Current().AddPhaseHook(FramePhase::NavAgents, [this] { StepAgents(); });
}

NavWorld::~NavWorld() {
    // The runtime may already be gone at shutdown, and its hooks with it.
    if (Runtime* rt = Runtime::TryCurrent()) rt->RemovePhaseHook(hookId);
    for (NavMeshAgent* a : agents) a->world = nullptr;
}

// Null when the data cannot be used, and nothing is added then. Empty data gives a surface without
// mesh or query, which searches pass over. The returned pointer stays valid until that surface is
// removed, even as others are added.
NavWorld::Surface* NavWorld::Add(const NavMeshData& data, int sceneHandle, int64_t loadSerial) {
    auto surface = std::make_unique<Surface>();
    surface->id = nextId++;
    surface->sceneHandle = sceneHandle;
    surface->loadSerial = loadSerial;
    if (!data.IsEmpty()) {
        // Detour must be able to free the tile with its own allocator, hence the copy into dtAlloc
        // memory. DT_TILE_FREE_DATA hands the bytes to the mesh on success; after a failed init
        // they are still ours to free.
        auto* bytes = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.tile.size()), DT_ALLOC_PERM));
        std::copy(data.tile.begin(), data.tile.end(), bytes);
        surface->mesh = dtAllocNavMesh();
        if (dtStatusFailed(
                surface->mesh->init(bytes, static_cast<int>(data.tile.size()), DT_TILE_FREE_DATA))) {
            dtFree(bytes);
            Log::Error("Navigation mesh data is damaged");
            return nullptr;
        }
        // The const cast selects the public getTile; the non-const overload is private to
        // dtNavMesh.
        surface->polygonCount = static_cast<const dtNavMesh*>(surface->mesh)->getTile(0)->header->polyCount;
        // One search node per polygon: no path on the island runs out of nodes.
        int nodes = std::clamp(surface->polygonCount + 1, 2048, 65535);
        surface->query = dtAllocNavMeshQuery();
        if (dtStatusFailed(surface->query->init(surface->mesh, nodes))) {
            Log::Error("Navigation mesh query could not start");
            return nullptr;
        }
        surface->regions = FindRegions(*surface->mesh);
    }
    surfaces.push_back(std::move(surface));
    return surfaces.back().get();
}

void NavWorld::Remove(int id) {
    std::erase_if(surfaces, [id](const auto& s) { return s->id == id; });
}

// Null once the surface has been removed, so a kept id can be checked where a kept pointer would
// dangle.
NavWorld::Surface* NavWorld::Find(int id) {
    for (auto& s : surfaces)
        if (s->id == id) return s.get();
    return nullptr;
}

void NavWorld::SyncScenes() {
    Runtime& rt = Runtime::Current();
    // Surfaces with scene handle 0 belong to no scene and stay until Remove is called. The load
    // serial catches a scene that was reloaded under the same handle, whose old surface must go.
    std::erase_if(surfaces, [&rt](const auto& s) {
        if (s->sceneHandle == 0) return false;
        Runtime::SceneRecord* scene = rt.FindScene(s->sceneHandle);
        return scene == nullptr || !scene->loaded || scene->loadSerial != s->loadSerial;
    });
    for (auto& scene : rt.scenes) {
        if (!scene->loaded || scene->handle == Runtime::kPersistentScene) continue;
        bool known = std::any_of(surfaces.begin(), surfaces.end(), [&](const auto& s) {
            return s->sceneHandle == scene->handle && s->loadSerial == scene->loadSerial;
        });
        if (known) continue;
        std::string path = rt.AssetsDir() + "/scenes/" + scene->name + ".navmesh";
        NavMeshData data;
        // A scene without a baked mesh is remembered as having an empty one.
        if (std::filesystem::exists(path) && !data.Load(path)) data = NavMeshData();
        // If the tile is refused, an empty surface takes its place. Without an entry the scene
        // would count as unknown, and its file would be read again on every sync.
        if (Add(data, scene->handle, scene->loadSerial) == nullptr)
            Add(NavMeshData(), scene->handle, scene->loadSerial);
    }
}

// Only the low 16 bits are used, so a mask of -1 becomes 0xffff and accepts any flag. Baked
// polygons carry flag 1, so a mask without bit 0 finds none of them.
dtQueryFilter NavWorld::Filter(int areaMask) {
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    filter.setExcludeFlags(0);
    return filter;
}

// Compares the best candidate of every surface by full 3D distance; on a tie the earlier surface
// wins. `out` is written only when something is found.
bool NavWorld::Nearest(const glm::vec3& p, const glm::vec3& halfExtents, const dtQueryFilter& filter,
                       Spot& out) {
    SyncScenes();
    bool found = false;
    float best = FLT_MAX;
    for (auto& s : surfaces) {
        if (s->query == nullptr) continue;
        dtPolyRef ref = 0;
        float point[3];
        s->query->findNearestPoly(&p.x, &halfExtents.x, &filter, &ref, point);
        // Detour can report success without a polygon: only a polygon counts.
        if (ref == 0) continue;
        glm::vec3 q(point[0], point[1], point[2]);
        float d = glm::length(q - p);
        if (d < best) {
            best = d;
            out = Spot{s.get(), ref, q};
            found = true;
        }
    }
    return found;
}

// Picks where a path towards `target` should end. `cut` reports that the nearest mesh point cannot
// be walked to and a reachable one was chosen instead. On false, `out` may already hold the
// unreachable spot and must not be used.
bool NavWorld::End(const Spot& from, const glm::vec3& target, const dtQueryFilter& filter, Spot& out,
                   bool& cut) {
    cut = false;
    Surface* s = from.surface;
    if (s == nullptr || s->query == nullptr || from.ref == 0) return false;
    const glm::vec3 reach(kReachAcross, kReachUp, kReachAcross);
    dtPolyRef ref = 0;
    float point[3];
    s->query->findNearestPoly(&target.x, &reach.x, &filter, &ref, point);
    if (ref == 0) return false;
    out = Spot{s, ref, glm::vec3(point[0], point[1], point[2])};
    if (s->Joined(from.ref, ref)) return true;
    // Out of reach: a search would visit every polygon it can reach before giving up, so
    // look for the nearest reachable point directly, in boxes growing around the target.
    cut = true;
    // Indexing `regions` directly is valid here: Joined returns false only when both polygons have
    // labels.
    NearestInRegion nearest(*s, s->regions[s->mesh->decodePolyIdPoly(from.ref)], target);
    const dtMeshHeader* bounds = static_cast<const dtNavMesh*>(s->mesh)->getTile(0)->header;
    // `best` is squared, hence r * r. With r = 4 and a best point 5 away, 25 > 16 and something
    // just outside the box could still be nearer; at r = 8, 25 <= 64 settles it.
    for (float r = kReachAcross;; r *= 2) {
        const glm::vec3 half(r, std::max(r, kReachUp), r);
        s->query->queryPolygons(&target.x, &half.x, &filter, &nearest);
        // Whatever lies within r of the target is in the box: a best within r is the nearest.
        if (nearest.ref != 0 && nearest.best <= r * r) break;
        // Once the box covers the whole mesh, growing it cannot find more. This ends the loop when
        // no polygon of the region passes the filter.
        bool whole = true;
        for (int k = 0; k < 3; ++k)
            whole = whole && (&target.x)[k] - (&half.x)[k] <= bounds->bmin[k] &&
                    (&target.x)[k] + (&half.x)[k] >= bounds->bmax[k];
        if (whole) break;
    }
    if (nearest.ref == 0) return false;
    out = Spot{s, nearest.ref, nearest.point};
    return true;
}

// False when no end point or no path is found. A path that stops short still returns true, with
// `partial` set and `end` moved to where it really stops.
bool NavWorld::Plan(const Spot& from, const glm::vec3& target, const dtQueryFilter& filter, Route& out) {
    Spot end;
    bool cut = false;
    if (!End(from, target, filter, end, cut)) return false;
    Surface* s = from.surface;
    const dtPolyRef endRef = end.ref;
    const float* endPoint = &end.point.x;
    out.surface = s;
    // Most paths cross a few dozen polygons: start small and grow only for a path that fills the buffer.
    const size_t most = static_cast<size_t>(s->polygonCount) + 1;
    if (searchPolys.size() < std::min<size_t>(256, most)) searchPolys.resize(std::min<size_t>(256, most));
    int count = 0;
    dtStatus status = 0;
    for (;;) {
        count = 0;
        status = s->query->findPath(from.ref, endRef, &from.point.x, endPoint, &filter, searchPolys.data(),
                                    &count, static_cast<int>(std::min(searchPolys.size(), most)));
        if (dtStatusFailed(status) || count == 0) return false;
        // Doubles up to `most`: with 300 polygons the first try has room for 256 and the second
        // for 301.
        if (!dtStatusDetail(status, DT_BUFFER_TOO_SMALL) || searchPolys.size() >= most) break;
        searchPolys.resize(std::min(searchPolys.size() * 2, most));
    }
    // Copied out, because the next Plan overwrites the search buffer.
    out.polys.assign(searchPolys.begin(), searchPolys.begin() + count);
    out.start = from.point;
    out.end = glm::vec3(endPoint[0], endPoint[1], endPoint[2]);
    out.partial = cut || dtStatusDetail(status, DT_PARTIAL_RESULT);
    // The search stopped before the end polygon, so the route ends at the point of its last
    // polygon closest to the target.
    if (out.polys.back() != endRef) {
        float closest[3];
        s->query->closestPointOnPoly(out.polys.back(), &target.x, closest, nullptr);
        out.end = glm::vec3(closest[0], closest[1], closest[2]);
        out.partial = true;
    }
    // A target off the mesh (inside an obstacle, say) is only got near.
    if (HorizontalDistance(out.end, target) > kArrivalTolerance) out.partial = true;
    return true;
}

std::vector<glm::vec3> NavWorld::Corners(const Route& route) {
    std::vector<glm::vec3> corners;
    if (route.surface == nullptr || route.polys.empty()) return corners;
    // A path turns at most once per edge between neighbouring polygons, plus its start and end.
    // Three polygons share two edges, so 4 corners at most fit in the 5 slots.
    const int max = static_cast<int>(route.polys.size()) + 2;
    std::vector<float>& points = cornerPoints;
    if (points.size() < static_cast<size_t>(max) * 3) points.resize(static_cast<size_t>(max) * 3);
    // Stays 0 if Detour fails, which gives an empty list.
    int count = 0;
    route.surface->query->findStraightPath(&route.start.x, &route.end.x, route.polys.data(),
                                           static_cast<int>(route.polys.size()), points.data(), nullptr,
                                           nullptr, &count, max);
    corners.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        corners.emplace_back(points[static_cast<size_t>(3 * i)], points[static_cast<size_t>(3 * i + 1)],
                             points[static_cast<size_t>(3 * i + 2)]);
    return corners;
}

// Registering twice is harmless: the agent's `world` pointer records membership, so the list never
// holds an agent twice.
void NavWorld::Register(NavMeshAgent* agent) {
    if (agent->world == this) return;
    agent->world = this;
    agents.push_back(agent);
}

void NavWorld::Unregister(NavMeshAgent* agent) {
    if (agent->world != this) return;
    std::erase(agents, agent);
    agent->world = nullptr;
}

void NavWorld::StepAgents() {
    if (agents.empty()) return;
    // Synced before any agent moves, so surfaces of unloaded scenes are gone by then.
    SyncScenes();
    const float dt = Time::deltaTime();
    // Agents that stop or go during the step are safe: each is looked up through its handle.
    std::vector<Ref<NavMeshAgent>>& due = stepping;
    // Step may change `agents`, so the loop runs over a copy. An agent registered meanwhile waits
    // for the next frame, and one unregistered meanwhile fails the `world` check.
    due.assign(agents.begin(), agents.end());
    for (auto& ref : due)
        if (NavMeshAgent* a = ref.Get(); a != nullptr && a->world == this) a->Step(dt);
}

}  // namespace eng
