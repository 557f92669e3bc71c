// A ribbon behind a moving object (a sword's edge, a projectile): the path
// its object took in the world over the last `time` seconds, facing the
// camera, with width and colour over its length (0 at the object, 1 where
// the path is `time` old). It records after the frame's updates, so it sees
// where animators and tweens put its object; a point is kept when the object
// has moved `minVertexDistance` from the last one. Enabling it (a pooled
// spawn) starts a fresh path where the object is.
#pragma once

#include <cmath>
#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/anim/ColorGradient.h"
#include "engine/anim/FloatCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Drawable.h"

namespace eng {

struct TrailPoint {
    glm::vec3 position{0};
    double time = 0;  // scaled game time it was recorded at
};

class TrailRenderer final : public Drawable {
    ENG_TYPE(TrailRenderer, Drawable)
public:
    template <class V>
    void Visit(V& v) {
        Drawable::Visit(v);
        v("time", time);
        v("minVertexDistance", minVertexDistance);
        v("widthMultiplier", widthMultiplier);
        v("widthCurve", widthCurve);
        v("colorGradient", colorGradient);
        v("emitting", emitting);
        v("additive", additive);
    }

    static constexpr size_t kMostPoints = 4096;

    DrawableKind kind() const override { return DrawableKind::Trail; }
    bool WorldBounds(glm::vec3& center, float& radius) const override;

    // Forgets the path; it starts again where the object is.
    void Clear();
    // Recorded points, oldest first (the object's own place is not among them).
    const std::vector<TrailPoint>& Points() const { return points; }
    int positionCount() const { return static_cast<int>(points.size()); }

    // The path as drawn now: the object's place (while emitting) and then the
    // recorded points newest first, cut where it is `time` old. `fn(position,
    // along)` is called for each, `along` from 0 at the head to 1 at the cut.
    template <class Fn>
    void ForEachPathPoint(Fn&& fn) const;
    float WidthAt(float along) const { return widthMultiplier * widthCurve.Evaluate(along); }

    void OnEnable() override;
    void LateUpdate() override;

    float time = 0.5f;  // seconds a point of the path stays
    float minVertexDistance = 0.1f;
    float widthMultiplier = 0.5f;
    FloatCurve widthCurve{std::vector<CurveKey>{{0, 1}, {1, 0}}};
    ColorGradient colorGradient{std::vector<ColorKey>{{0, glm::vec4(1)}, {1, glm::vec4(1, 1, 1, 0)}}};
    bool emitting = true;  // off: no new points; the path drains away
    bool additive = false;

private:
    std::vector<TrailPoint> points;
};

template <class Fn>
void TrailRenderer::ForEachPathPoint(Fn&& fn) const {
    if (!(time > 0) || !std::isfinite(time)) return;
    const double now = Time::time();
    glm::vec3 previous(0);
    double previousAge = 0;
    bool any = false;
    if (emitting) {
        previous = transform()->position();
        fn(previous, 0.0f);
        any = true;
    }
    for (size_t i = points.size(); i-- > 0;) {
        const TrailPoint& p = points[i];
        double age = now - p.time;
        if (age >= time) {
            // The tail ends exactly at the window, so it slides off instead of jumping a point at a time.
            if (any && age > previousAge)
                fn(glm::mix(previous, p.position,
                            static_cast<float>((time - previousAge) / (age - previousAge))),
                   1.0f);
            return;
        }
        fn(p.position, static_cast<float>(age / time));
        previous = p.position;
        previousAge = age;
        any = true;
    }
}

}  // namespace eng
