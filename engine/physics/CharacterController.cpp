/*
 * Moves an upright capsule by collide and slide. Move first pushes the capsule out of overlaps,
 * then sends it through Slide in up to three passes: up, across and down. Slide records contacts
 * in the flags and the grounded state that Move has just reset. The ground state left by one move
 * decides whether the next may climb a ledge.
 */
#include "engine/physics/CharacterController.h"

#include <btBulletCollisionCommon.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeCast.h"

namespace eng {

namespace {
const glm::quat kUpright(1, 0, 0, 0);
constexpr float kTiny = 1e-5f;
}  // namespace

LayerMask CharacterController::DefaultCollisionMask() {
    return LayerMask(LayerMask::Everything().value() &
                     ~LayerMask::GetMask({"TargetSelector", "Monster"}).value());
}

CharacterController::CharacterController() = default;
CharacterController::~CharacterController() = default;

btCapsuleShape& CharacterController::Shape() {
    // The height is kept to at least two radii, so the cylinder part h - 2 * r cannot go negative.
    // The shape is rebuilt when the clamped sizes differ from the last ones, which is why the
    // setters need only store their values.
    float r = std::max(capsuleRadius, 0.01f);
    float h = std::max(capsuleHeight, 2 * r);
    if (!shape || r != shapeRadius || h != shapeHeight) {
        shape = std::make_unique<btCapsuleShape>(r, h - 2 * r);
        shapeRadius = r;
        shapeHeight = h;
    }
    return *shape;
}

int CharacterController::Move(const glm::vec3& displacement) {
    if (!isActiveAndEnabled()) return CollidedNone;
    // A NaN or infinite value would spread through pos into the transform, so it is refused before
    // any state changes.
    if (!std::isfinite(displacement.x) || !std::isfinite(displacement.y) || !std::isfinite(displacement.z))
        return CollidedNone;
    PhysicsWorld& world = Runtime::Current().Get<PhysicsWorld>();
    Transform* t = transform();
    glm::vec3 start = t->position() + capsuleCenter;
    glm::vec3 pos = ShapeCast::Depenetrate(world, Shape(), kUpright, start, t, mask);

    flags = CollidedNone;
    // Saved before the reset, because the step lift below depends on the previous move.
    bool wasGrounded = grounded;
    grounded = false;
    glm::vec3 across(displacement.x, 0, displacement.z);
    float rise = std::max(displacement.y, 0.0f);
    float fall = std::max(-displacement.y, 0.0f);
    bool walking = glm::length(across) > kTiny;
    // Ledges are climbed by lifting the capsule, moving, then putting it down again.
    float lift = (wasGrounded && rise == 0 && walking) ? std::max(step, 0.0f) : 0;
    float lifted = 0;
    if (rise + lift > 0) lifted = Slide(pos, glm::vec3(0, rise + lift, 0), Pass::Up);
    if (walking) Slide(pos, across, Pass::Across);
    // Only the lift really gained is taken back: if a ceiling stops a lift of 0.3 after 0.1, the
    // capsule drops 0.1 plus any fall.
    float drop = fall + std::min(lifted, lift);
    if (drop > 0) {
        Slide(pos, glm::vec3(0, -drop, 0), Pass::Down);
    } else if (rise == 0) {
        // Standing still: look for the ground just below without moving onto it.
        glm::vec3 probe = pos;
        // The capsule rests about one skin above the ground, so the probe reaches two, 0.04 at the
        // default skin. Slide still sets grounded and the flags, while pos keeps its value.
        Slide(probe, glm::vec3(0, -(2 * skin + kTiny), 0), Pass::Down);
    }
    if (pos != start) t->SetPosition(pos - capsuleCenter);
    return flags;
}

float CharacterController::Slide(glm::vec3& pos, const glm::vec3& motion, Pass pass) {
    PhysicsWorld& world = Runtime::Current().Get<PhysicsWorld>();
    const float walkable = std::cos(glm::radians(slope));
    // motion must not be zero, as normalizing it would give NaN.
    const glm::vec3 first = glm::normalize(motion);
    glm::vec3 target = pos + motion;
    float progress = 0;
    // Each contact bends the target along the surface; what is left after four sweeps is dropped.
    for (int i = 0; i < 4; ++i) {
        glm::vec3 remaining = target - pos;
        float len = glm::length(remaining);
        if (len < kTiny) break;
        glm::vec3 dir = remaining / len;
        ShapeCastHit hit;
        if (!ShapeCast::Sweep(world, Shape(), kUpright, pos, target, transform(), hit, mask)) {
            progress += glm::dot(remaining, first);
            pos = target;
            break;
        }
        // Stops one skin short of the contact, and never moves backward when already closer than
        // that.
        float travel = std::max(hit.distance - skin, 0.0f);
        pos += dir * travel;
        progress += travel * glm::dot(dir, first);
        glm::vec3 n = hit.normal;
        bool ground = n.y >= walkable;
        // Faces turned down by more than a few degrees are ceilings; the rest that is too steep, walls.
        bool ceiling = n.y < -0.1f;
        if (pass == Pass::Up && ceiling) {
            flags |= CollidedAbove;
            break;
        }
        // Ending the pass here keeps the capsule from creeping down walkable slopes; steeper faces
        // go on to the sliding below.
        if (pass == Pass::Down && ground) {
            flags |= CollidedBelow;
            grounded = true;
            break;
        }
        if (ground) {
            flags |= CollidedBelow;
        } else if (ceiling) {
            flags |= CollidedAbove;
        } else {
            flags |= CollidedSides;
            // Too steep to walk: slide around it as if it were upright.
            if (pass == Pass::Across) {
                // With a level normal the projection below adds no vertical motion, so pushing
                // against a steep face does not climb it.
                n.y = 0;
                if (glm::length(n) < kTiny) break;
                n = glm::normalize(n);
            }
        }
        glm::vec3 rest = target - pos;
        // Removes the part along the normal: (1, 0, 1) against a wall facing (-1, 0, 0) leaves (0,
        // 0, 1).
        rest -= n * glm::dot(rest, n);
        // Never turn back against the asked direction (corners would make it shake).
        if (glm::dot(rest, first) <= kTiny) break;
        target = pos + rest;
    }
    return progress;
}

}  // namespace eng
