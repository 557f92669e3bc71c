/*
 * Moves an object over the navigation mesh toward a destination. A Detour path corridor holds the
 * agent's mesh position and the polygons ahead of it; the transform is written from it. Step first
 * calls Follow, which puts the agent back on the mesh if something else moved the transform or the
 * surface is gone, then steers at the next corner, limits acceleration, brakes for the stop, moves
 * the corridor and turns the object. SetDestination either shifts the corridor's end cheaply or
 * searches again. The corridor is usable only while `placed` is true and its surface still exists,
 * so methods check that first.
 */
#include "engine/nav/NavMeshAgent.h"

#include <DetourCommon.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavWorld.h"

namespace eng {

namespace {

constexpr int kSteerCorners = 4;
constexpr int kMaxCorners = 256;
// Following a moving target re-plans in full at least this often.
constexpr float kReplanSeconds = 1;

const dtQueryFilter& AllAreas() {
    static const dtQueryFilter filter = NavWorld::Filter(NavMesh::AllAreas);
    return filter;
}

glm::vec3 At(const float* p) {
    return glm::vec3(p[0], p[1], p[2]);
}

// Distance on the ground plane, ignoring height: (0, 5, 0) to (3, 0, 4) gives 5.
float Across(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

}  // namespace

NavMeshAgent::NavMeshAgent() = default;

NavMeshAgent::~NavMeshAgent() {
    if (world != nullptr) world->Unregister(this);
}

void NavMeshAgent::OnEnable() {
    Runtime::Current().Get<NavWorld>().Register(this);
    // Forces the next Follow to look up the mesh afresh, as the object may have moved while
    // disabled.
    placed = false;
}

void NavMeshAgent::OnDisable() {
    if (world != nullptr) world->Unregister(this);
    placed = false;
    pathSet = false;
    currentVelocity = glm::vec3(0);
}

bool NavMeshAgent::Place(const glm::vec3& position) {
    NavWorld::Spot spot;
    placed = false;
    if (!Runtime::Current().Get<NavWorld>().Nearest(position, NavWorld::Reach(), AllAreas(), spot))
        return false;
    // The corridor can hold a path through every polygon of the mesh.
    int size = spot.surface->polygonCount + 2;
    // The corridor is re-created only to grow: 10 polygons need room for 12, and a larger one from
    // an earlier mesh is kept.
    if (!corridor || corridorSize < size) {
        corridor = std::make_unique<dtPathCorridor>();
        corridor->init(size);
        corridorSize = size;
    }
    // Shrinks the corridor to a single polygon, losing any route in it. `pathSet` is not touched,
    // so callers must re-plan or clear it.
    corridor->reset(spot.ref, &spot.point.x);
    surfaceId = spot.surface->id;
    placed = true;
    return true;
}

bool NavMeshAgent::Follow(bool* moved) {
    Transform* t = transform();
    // The agent's own writes record the version in `seenVersion`, so a different one means that
    // something else changed the transform.
    if (placed && world->Find(surfaceId) != nullptr && t->Version() == seenVersion) return true;
    if (moved != nullptr) *moved = true;
    bool ok = Place(t->position());
    seenVersion = t->Version();
    return ok;
}

// Needs a successful Follow beforehand, since it starts from the corridor's first polygon and
// position.
bool NavMeshAgent::Replan() {
    NavWorld::Surface* s = world->Find(surfaceId);
    NavWorld::Spot from{s, corridor->getFirstPoly(), At(corridor->getPos())};
    NavWorld::Route& route = world->ScratchRoute();
    if (!world->Plan(from, target, AllAreas(), route)) {
        pathSet = false;
        // Drops the old route so that no stale polygons remain ahead of the agent.
        corridor->reset(from.ref, &from.point.x);
        return false;
    }
    corridor->setCorridor(&route.end.x, route.polys.data(), static_cast<int>(route.polys.size()));
    status = route.partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    pathSet = true;
    sincePlan = 0;
    return true;
}

bool NavMeshAgent::SetDestination(const glm::vec3& destination) {
    if (world == nullptr || !isActiveAndEnabled()) return false;
    target = destination;
    if (!Follow()) {
        pathSet = false;
        return false;
    }
    // For a target updated every frame, the end is shifted until a second of steps has passed
    // since the last search, then a full search runs. A failed shift also falls through to the
    // search.
    if (pathSet && sincePlan < kReplanSeconds && MoveEnd()) return true;
    return Replan();
}

bool NavMeshAgent::MoveEnd() {
    // Chasing: when the path's end moves a little, it is walked along the surface to where a
    // new search would end, without the search.
    NavWorld::Surface* s = world->Find(surfaceId);
    NavWorld::Spot from{s, corridor->getFirstPoly(), At(corridor->getPos())};
    NavWorld::Spot end;
    bool cut = false;
    // Gives up when the new end is too far from the old one, or when the corridor's end did not
    // land within a millimetre-scale 0.001 of it. The corridor may already have been altered by
    // then, so a false result must be followed by Replan.
    if (!world->End(from, target, AllAreas(), end, cut) ||
        glm::length(At(corridor->getTarget()) - end.point) >= NavWorld::kReachAcross ||
        !corridor->moveTargetPosition(&end.point.x, s->query, &AllAreas()) ||
        Across(At(corridor->getTarget()), end.point) >= 1e-3f)
        return false;
    const bool partial = cut || Across(end.point, target) > NavWorld::kArrivalTolerance;
    status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

void NavMeshAgent::ResetPath() {
    // The velocity is kept, so with a positive `accel` the agent slows down over the next steps
    // instead of halting.
    pathSet = false;
    if (placed && corridor) corridor->reset(corridor->getFirstPoly(), corridor->getPos());
}

// An inactive agent is simply moved and placed on the mesh later. An active one off the mesh is
// moved as well, but gets false and stays unplaced, so the next Follow tries again.
bool NavMeshAgent::Warp(const glm::vec3& position) {
    ResetPath();
    currentVelocity = glm::vec3(0);
    if (world == nullptr || !isActiveAndEnabled()) {
        placed = false;
        transform()->SetPosition(position);
        return true;
    }
    if (Place(position)) {
        WritePosition(At(corridor->getPos()));
        return true;
    }
    WritePosition(position);
    return false;
}

bool NavMeshAgent::CalculatePath(const glm::vec3& destination, NavMeshPath& out) {
    out.ClearCorners();
    if (world == nullptr || !isActiveAndEnabled() || !Follow()) return false;
    NavWorld::Spot from{world->Find(surfaceId), corridor->getFirstPoly(), At(corridor->getPos())};
    NavWorld::Route route;
    if (!world->Plan(from, destination, AllAreas(), route)) return false;
    out.points = world->Corners(route);
    out.state = route.partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

float NavMeshAgent::remainingDistance() {
    NavMeshPath p = path();
    if (p.points.empty()) return 0;
    float sum = 0;
    // Unlike the braking distance in Step, this includes height: corners (0, 0, 0), (3, 0, 0), (3,
    // 0, 4) give 3 + 4 = 7.
    for (size_t i = 1; i < p.points.size(); ++i) sum += glm::length(p.points[i] - p.points[i - 1]);
    return sum;
}

NavMeshPath NavMeshAgent::path() {
    NavMeshPath out;
    if (!pathSet || !placed || world == nullptr) return out;
    NavWorld::Surface* s = world->Find(surfaceId);
    if (s == nullptr) return out;
    float verts[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef refs[kMaxCorners];
    int n = corridor->findCorners(verts, flags, refs, kMaxCorners, s->query, &AllAreas());
    // The current position comes first, so the points are never empty while a path is set on an
    // existing surface.
    out.points.push_back(At(corridor->getPos()));
    for (int i = 0; i < n; ++i) out.points.push_back(At(&verts[3 * i]));
    out.state = status;
    return out;
}

void NavMeshAgent::WritePosition(const glm::vec3& position) {
    Transform* t = transform();
    // An unchanged position is not written, which spares the transform a needless change.
    if (t->position() != position) t->SetPosition(position);
    seenVersion = t->Version();
}

void NavMeshAgent::Step(float dt) {
    bool moved = false;
    if (!Follow(&moved)) {
        pathSet = false;
        currentVelocity = glm::vec3(0);
        return;
    }
    // Put back on the mesh somewhere else: the old corridor no longer starts here.
    if (moved && pathSet) Replan();
    NavWorld::Surface* s = world->Find(surfaceId);
    glm::vec3 pos = At(corridor->getPos());

    glm::vec3 desired(0);
    float room = std::numeric_limits<float>::infinity();  // to the stop, once the end is in sight
    if (pathSet && !stopped && maxSpeed > 0) {
        float verts[kSteerCorners * 3];
        unsigned char flags[kSteerCorners];
        dtPolyRef refs[kSteerCorners];
        int n = corridor->findCorners(verts, flags, refs, kSteerCorners, s->query, &AllAreas());
        if (n > 0) {
            float along = 0;
            glm::vec3 from = pos;
            for (int i = 0; i < n; ++i) {
                along += Across(from, At(&verts[3 * i]));
                from = At(&verts[3 * i]);
            }
            // Only the last corner found can be the path's end. If the end lies beyond these few
            // corners, `room` stays infinite and no braking applies.
            if (flags[n - 1] & DT_STRAIGHTPATH_END) room = along - stopDistance;
            glm::vec3 dir = At(verts) - pos;
            dir.y = 0;
            if (room > 0 && glm::length(dir) > 1e-4f) {
                float want = maxSpeed;
                // The highest speed that can still be shed over the remaining distance, from v * v
                // = 2 * a * d: with accel 8 and 1 unit left, it is 4.
                if (std::isfinite(room) && accel > 0) want = std::min(want, std::sqrt(2 * accel * room));
                desired = glm::normalize(dir) * want;
            }
        } else {
            // With no corner ahead there is nowhere to go, and zero room makes the brake below
            // cancel any leftover velocity.
            room = 0;
        }
    }
    glm::vec3 change = desired - currentVelocity;
    float most = accel * dt;
    // With accel 8 and a dt of 0.05, velocity changes by at most 0.4 per step. An `accel` of zero
    // or less skips the limit, so the wanted velocity is taken at once.
    if (accel > 0 && glm::length(change) > most) change *= most / glm::length(change);
    currentVelocity += change;
    currentVelocity.y = 0;

    glm::vec3 step = currentVelocity * dt;
    float length = glm::length(step);
    // The length here exceeds a value of at least zero, so the division below cannot be by zero.
    if (std::isfinite(room) && length > std::max(room, 0.0f)) {
        // Brake at the stop rather than pass it.
        step *= std::max(room, 0.0f) / length;
        currentVelocity = dt > 0 ? step / dt : glm::vec3(0);
        length = glm::length(step);
    }
    if (length > 1e-6f) {
        glm::vec3 next = pos + step;
        // The corridor may stop or slide the step at a mesh edge, so the position is read back
        // instead of using `next`. Height then comes from the polygon now underfoot, or stays the
        // corridor's if the lookup fails.
        corridor->movePosition(&next.x, s->query, &AllAreas());
        pos = At(corridor->getPos());
        float h = pos.y;
        if (dtStatusSucceed(s->query->getPolyHeight(corridor->getFirstPoly(), &pos.x, &h))) pos.y = h;
    } else if (desired == glm::vec3(0)) {
        currentVelocity = glm::vec3(0);
    }
    WritePosition(pos);

    glm::vec3 heading(currentVelocity.x, 0, currentVelocity.z);
    // Below this speed the direction is too unsteady to face, and a zero vector could not be
    // normalized.
    if (turns && glm::length(heading) > 0.05f) {
        Transform* t = transform();
        glm::quat want = LookRotation(glm::normalize(heading));
        glm::quat have = t->rotation();
        // A quaternion and its negative are the same rotation, hence the absolute value; the
        // minimum keeps rounding from pushing acos past 1.
        float angle = glm::degrees(2 * std::acos(std::min(1.0f, std::abs(glm::dot(have, want)))));
        float turn = turnSpeed * dt;
        // Turning at 120 degrees a second for 0.05 s allows 6 degrees, so a 90 degree difference
        // is covered by 6 / 90 of the way. The tiny-angle test avoids dividing by almost zero when
        // no turn is allowed.
        glm::quat next = (angle <= turn || angle < 1e-3f) ? want : glm::slerp(have, want, turn / angle);
        t->SetRotation(next);
        seenVersion = t->Version();
    }
    sincePlan += dt;
}

}  // namespace eng
