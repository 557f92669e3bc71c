// Flat ground markers that warn of an attack to come: a circle sector
// (drawn by FieldOfView) or a rectangle, each shown for a given time. One
// zone is in use, the first to start; skills and scene hooks reach it
// through Instance.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class SkillWarningZone : public eng::Behaviour {
    ENG_TYPE(SkillWarningZone, eng::Behaviour)
public:
    static inline eng::Ref<SkillWarningZone> Instance;

    // Carries a FieldOfView.
    eng::Ref<eng::GameObject> circleWarningTemplate;
    // A flat marker of 1 x 1, scaled to the rectangle.
    eng::Ref<eng::GameObject> rectangleTemplate;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("circleWarningTemplate", circleWarningTemplate);
        v("rectangleTemplate", rectangleTemplate);
    }

    void Start() override;

    // A sector of `angle` degrees and `radius` units for `duration` seconds.
    void ShowCircleWarning(const glm::vec3& position, const glm::quat& rotation, float radius, float angle,
                           float duration);
    // A rectangle `width` across and `height` along its forward for `duration` seconds.
    void ShowRectangle(const glm::vec3& position, const glm::quat& rotation, float width, float height,
                       float duration);
};
