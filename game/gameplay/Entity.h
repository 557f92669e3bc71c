// A fighter (the player, a monster, a rival fighter): the scene component on
// the fighter's root that holds its parts. Only the body collider is here so
// far; the other parts join as they are built.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"
#include "engine/physics/CapsuleCollider.h"

class Entity : public eng::Behaviour {
    ENG_TYPE(Entity, eng::Behaviour)

    // The body collider: hit points and effect heights are taken from it.
    eng::Ref<eng::CapsuleCollider> col;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("col", col);
    }

    glm::vec3 position() const;
    // The centre of the body collider's bounds.
    glm::vec3 center() const;
    // The top of the body collider, above its centre.
    glm::vec3 top() const;
    float height() const;
};
