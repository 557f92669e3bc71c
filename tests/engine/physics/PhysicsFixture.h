// Builds the few colliders a physics test needs: named objects on named
// layers, and flat or sloped ground made of triangles.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineFixture.h"

// The helpers are static and build on one another: Object makes and places the object, then a
// shape helper adds one collider, sets its dimensions and returns it. A test reaches the object
// itself through the collider's gameObject().
class PhysicsTest : public EngineTest {
public:
    static eng::GameObject* Object(const std::string& name, const glm::vec3& position,
                                   const std::string& layer = "Default") {
        eng::GameObject* go = eng::GameObject::Create(name);
        go->transform()->SetPosition(position);
        // Ray masks in the tests are built from layer names too, so a name given here must match
        // the one passed to LayerMask::GetMask.
        go->SetLayer(eng::LayerMask::NameToLayer(layer));
        return go;
    }
    static eng::SphereCollider* Sphere(const std::string& name, const glm::vec3& position, float radius,
                                       const std::string& layer = "Default") {
        auto* c = Object(name, position, layer)->AddComponent<eng::SphereCollider>();
        c->SetRadius(radius);
        return c;
    }
    // `size` holds full edge lengths, not half extents: a box at z 10 with size.z 1 has its near
    // face at z 9.5.
    static eng::BoxCollider* Box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                                 const std::string& layer = "Default") {
        auto* c = Object(name, position, layer)->AddComponent<eng::BoxCollider>();
        c->SetSize(size);
        return c;
    }
    static eng::CapsuleCollider* Capsule(const std::string& name, const glm::vec3& position, float radius,
                                         float height, const std::string& layer = "Default") {
        auto* c = Object(name, position, layer)->AddComponent<eng::CapsuleCollider>();
        c->SetRadius(radius);
        c->SetHeight(height);
        return c;
    }
    // A square of two triangles facing up, `half` to each side of `center`.
    static eng::MeshCollider* Ground(const std::string& name, const glm::vec3& center, float half,
                                     const std::string& layer = "Ground") {
        auto* c = Object(name, center, layer)->AddComponent<eng::MeshCollider>();
        // Vertices are relative to the object, which already sits at `center`. The index order
        // sets the facing: for 0, 2, 1 the cross product of the edges 0-2 and 0-1 points to +y.
        c->SetMesh({{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}},
                   {0, 2, 1, 0, 3, 2});
        return c;
    }
    // Keeps the order and any repeats, so an object with two colliders in the list is named twice.
    // Entries must not be null.
    static std::vector<std::string> Names(const std::vector<eng::Collider*>& colliders) {
        std::vector<std::string> out;
        for (auto* c : colliders) out.push_back(c->gameObject()->name());
        return out;
    }
};
