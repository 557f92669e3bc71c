// The sun: one directional light shining along its object's +z, with the
// ambient colours of sky and ground that fill the shaded sides.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"

namespace eng {

class Light final : public Behaviour {
    ENG_TYPE(Light, Behaviour)
public:
    template <class V>
    void Visit(V& v) {
        Behaviour::Visit(v);
        v("color", color);
        v("intensity", intensity);
        v("skyAmbient", skyAmbient);
        v("groundAmbient", groundAmbient);
    }

    // Unit vector the light travels along.
    glm::vec3 direction() const;

    void OnEnable() override;
    void OnDisable() override;

    glm::vec4 color{1, 0.96f, 0.88f, 1};
    float intensity = 1;
    glm::vec4 skyAmbient{0.52f, 0.6f, 0.72f, 1};
    glm::vec4 groundAmbient{0.36f, 0.32f, 0.28f, 1};
};

}  // namespace eng
