// What the UI needs of a camera for hit tests and for canvases drawn through
// one: screen points to rays and world points to the screen. The renderer's
// camera implements it; tests give their own.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace eng {

struct ViewRay {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};  // unit length
};

class ViewCamera {
public:
    virtual ~ViewCamera() = default;
    virtual ViewRay ScreenPointToRay(glm::vec2 screenPoint) const = 0;
    virtual glm::vec3 WorldToScreenPoint(const glm::vec3& world) const = 0;
};

}  // namespace eng
