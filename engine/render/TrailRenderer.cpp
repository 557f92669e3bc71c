#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <limits>

namespace eng {

namespace {
constexpr size_t kStartingPoints = 64;
}  // namespace

void TrailRenderer::Clear() {
    points.clear();
    points.reserve(kStartingPoints);
}

void TrailRenderer::OnEnable() {
    Drawable::OnEnable();
    Clear();
}

void TrailRenderer::LateUpdate() {
    const double now = Time::time();
    // Keep one point older than the window: the drawn tail is cut between it and the next.
    size_t stale = 0;
    while (stale + 1 < points.size() && now - points[stale + 1].time >= time) ++stale;
    if (!emitting && points.size() == 1 && now - points[0].time >= time) stale = 1;
    // However long the window, the path keeps no more than kMostPoints (the oldest go first).
    if (points.size() >= kMostPoints) stale = std::max(stale, points.size() - kMostPoints + 1);
    if (stale > 0) points.erase(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(stale));
    if (!emitting) return;
    glm::vec3 here = transform()->position();
    if (points.empty() || !(glm::distance(points.back().position, here) < minVertexDistance))
        points.push_back({here, now});
}

bool TrailRenderer::WorldBounds(glm::vec3& center, float& radius) const {
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    int count = 0;
    ForEachPathPoint([&](const glm::vec3& p, float) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
        ++count;
    });
    if (count < 2) return false;
    center = 0.5f * (lo + hi);
    radius = 0.5f * glm::length(hi - lo) +
             0.5f * std::abs(widthMultiplier) * std::max(0.0f, widthCurve.MaxValue());
    return std::isfinite(radius);
}

}  // namespace eng
