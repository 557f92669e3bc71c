#include "engine/render/Light.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"

namespace eng {

glm::vec3 Light::direction() const {
    return transform()->forward();
}

void Light::OnEnable() {
    RenderWorld::Get().AddLight(this);
}

void Light::OnDisable() {
    RenderWorld::Get().RemoveLight(this);
}

}  // namespace eng
