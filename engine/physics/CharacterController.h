// The player's kinematic capsule: Move(displacement) slides along walls,
// climbs ramps up to `slopeLimit` and ledges up to `stepOffset`, never passes
// through solid colliders on the layers of its `collisionMask`, and reports
// afterwards whether it stands on the ground. It stays upright and ignores its
// transform's scale. It starts every move from its transform, so writing the
// transform moves the capsule there.
//
// The capsule is no collider: queries and triggers do not see it. A character
// that triggers must see (the player) carries its own CapsuleCollider beside
// it in its template, of the same size, on its own layer ("Player"):
//     {"type": "CharacterController", "fields": {"center": [0, 1, 0], "radius": 0.5, "height": 2}},
//     {"type": "CapsuleCollider", "fields": {"center": [0, 1, 0], "radius": 0.5, "height": 2}}
// The capsule never meets colliders of its own object tree, so that body and
// the query zones under it (a "TargetSelector" child) do not hold it back.
#pragma once

#include <glm/vec3.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"
#include "engine/physics/LayerMask.h"

class btCapsuleShape;

namespace eng {

enum CollisionFlags { CollidedNone = 0, CollidedSides = 1, CollidedAbove = 2, CollidedBelow = 4 };

class CharacterController final : public Behaviour {
    ENG_TYPE(CharacterController, Behaviour)
    template <class V>
    void Visit(V& v) {
        Behaviour::Visit(v);
        v("center", capsuleCenter);
        v("radius", capsuleRadius);
        v("height", capsuleHeight);
        v("stepOffset", step);
        v("slopeLimit", slope);
        v("skinWidth", skin);
        v("collisionMask", mask);
    }

    CharacterController();
    ~CharacterController() override;

    // Moves by `displacement` with collisions; returns the CollisionFlags met.
    // A disabled controller does not move and keeps its last ground state.
    int Move(const glm::vec3& displacement);
    // Touching walkable ground after the last move.
    bool isGrounded() const { return grounded; }
    int collisionFlags() const { return flags; }

    const glm::vec3& center() const { return capsuleCenter; }
    void SetCenter(const glm::vec3& value) { capsuleCenter = value; }
    float radius() const { return capsuleRadius; }
    void SetRadius(float value) { capsuleRadius = value; }
    float height() const { return capsuleHeight; }
    void SetHeight(float value) { capsuleHeight = value; }
    float stepOffset() const { return step; }
    void SetStepOffset(float value) { step = value; }
    float slopeLimit() const { return slope; }
    void SetSlopeLimit(float degrees) { slope = degrees; }
    float skinWidth() const { return skin; }
    void SetSkinWidth(float value) { skin = value; }
    // The layers that block the capsule: by default all but the query
    // colliders of target selectors and monsters.
    LayerMask collisionMask() const { return mask; }
    void SetCollisionMask(LayerMask value) { mask = value; }
    static LayerMask DefaultCollisionMask();

private:
    enum class Pass { Up, Across, Down };
    // Collide and slide from `pos` along `motion`; returns how far it got along the motion's direction.
    float Slide(glm::vec3& pos, const glm::vec3& motion, Pass pass);
    btCapsuleShape& Shape();

    glm::vec3 capsuleCenter{0, 1, 0};
    float capsuleRadius = 0.5f;
    float capsuleHeight = 2;
    float step = 0.3f;
    float slope = 45;
    float skin = 0.02f;
    LayerMask mask = DefaultCollisionMask();

    bool grounded = false;
    int flags = CollidedNone;
    std::unique_ptr<btCapsuleShape> shape;
    float shapeRadius = -1, shapeHeight = -1;
};

}  // namespace eng
