/*
 * Spawns a marker from a template, sizes it and schedules its destruction, so callers get no
 * handle and have nothing to tidy up.
 */
#include "game/skills/SkillWarningZone.h"

#include "engine/core/Runtime.h"
#include "game/skills/FieldOfView.h"

void SkillWarningZone::Start() {
    // A zone that starts while another is held leaves Instance alone.
    if (!Instance) Instance = this;
}

void SkillWarningZone::ShowCircleWarning(const glm::vec3& position, const glm::quat& rotation, float radius,
                                         float angle, float duration) {
    eng::GameObject* marker = eng::Instantiate(circleWarningTemplate.Get(), position, rotation);
    if (marker == nullptr) return;
    // The view is sized per marker, so the template keeps its own values.
    if (auto* view = marker->GetComponent<FieldOfView>()) {
        view->viewRadius = radius;
        view->viewAngle = angle;
    }
    eng::Destroy(marker, duration);
}

void SkillWarningZone::ShowRectangle(const glm::vec3& position, const glm::quat& rotation, float width,
                                     float height, float duration) {
    eng::GameObject* marker = eng::Instantiate(rectangleTemplate.Get(), position, rotation);
    if (marker == nullptr) return;
    // Local z is forward, so a width of 2 and height of 6 scale to (2, 1, 6).
    marker->transform()->SetLocalScale({width, 1, height});
    eng::Destroy(marker, duration);
}
