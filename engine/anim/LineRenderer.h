// A line through points (world positions unless `useWorldSpace` is off), with
// widths, a material and the texture scale and offset of this line's own use
// of it. Data only: the renderer draws it. Track arrows, ropes and beams set
// its points.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Enum.h"

namespace eng {

// View: the line turns to face the camera; TransformZ: it lies in the plane
// its object's forward axis is normal to (a line laid on the ground).
enum class LineAlignment { View, TransformZ };
ENG_ENUM(LineAlignment, View, TransformZ)

class LineRenderer final : public Behaviour {
    ENG_TYPE(LineRenderer, Behaviour)

    template <class V>
    void Visit(V& v) {
        v("positions", positions);
        v("useWorldSpace", useWorldSpace);
        v("loop", loop);
        v("startWidth", startWidth);
        v("endWidth", endWidth);
        v("startColor", startColor);
        v("endColor", endColor);
        v("alignment", alignment);
        v("material", material);
        v("textureScale", textureScale);
        v("textureOffset", textureOffset);
    }

    int positionCount() const { return static_cast<int>(positions.size()); }
    // New points start at the origin; a count below zero is taken as zero.
    void SetPositionCount(int count);
    // An index out of range is reported and ignored (reads give the origin).
    void SetPosition(int index, const glm::vec3& position);
    glm::vec3 GetPosition(int index) const;
    void SetPositions(const std::vector<glm::vec3>& points) { positions = points; }

    // Drawn lines are listed while enabled, so the frame builder finds them without a search.
    void OnEnable() override;
    void OnDisable() override;
    const std::vector<glm::vec3>& Positions() const { return positions; }
    void SetWidth(float start, float end) {
        startWidth = start;
        endWidth = end;
    }

    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    glm::vec4 startColor{1, 1, 1, 1};
    glm::vec4 endColor{1, 1, 1, 1};
    LineAlignment alignment = LineAlignment::View;
    Ref<Asset> material;
    glm::vec2 textureScale{1, 1};
    glm::vec2 textureOffset{0, 0};

private:
    std::vector<glm::vec3> positions;
};

}  // namespace eng
