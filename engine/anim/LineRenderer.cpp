/*
 * Keeps the points of a line and lists the component, while enabled, in its ComponentList. Indices
 * are checked against the current count, so a new line needs its count set before single points.
 */
#include "engine/anim/LineRenderer.h"

#include <string>

#include "engine/core/ComponentList.h"
#include "engine/core/Log.h"
#include "engine/core/Serialize.h"

namespace eng {

void LineRenderer::OnEnable() {
    ComponentList<LineRenderer>::Get().Add(this);
}

void LineRenderer::OnDisable() {
    // The world going away drops its lists whole.
    if (Runtime::Current().tearingDown) return;
    ComponentList<LineRenderer>::Get().Remove(this);
}

// Existing points keep their values; a smaller count drops the tail.
void LineRenderer::SetPositionCount(int count) {
    positions.resize(static_cast<size_t>(count < 0 ? 0 : count), glm::vec3(0));
}

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer.SetPosition: index " + std::to_string(index) + " is outside the " +
                   std::to_string(positionCount()) + " points");
        return;
    }
    positions[static_cast<size_t>(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    // Unlike the setter, this reports nothing.
    if (index < 0 || index >= positionCount()) return glm::vec3(0);
    return positions[static_cast<size_t>(index)];
}

}  // namespace eng
