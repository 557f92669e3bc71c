/*
 * Turns way points into a polyline with a running length per sample, so that a fraction of the
 * whole length can be looked up as a position. Build replaces all state of an earlier call, and
 * until it has run the queries return zeros. PointAt searches the running lengths, while
 * WaypointFraction reads them at the samples that are way points themselves.
 */
#include "engine/tween/WaypointPath.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace eng {

namespace {

// Passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the tangents there.
glm::vec3 CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                     float t) {
    float t2 = t * t;
    float t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

}  // namespace

void WaypointPath::Build(const std::vector<glm::vec3>& points, PathType type, int resolution) {
    samples.clear();
    distance.clear();
    waypointSample.clear();
    total = 0;
    if (points.empty()) return;
    const int n = static_cast<int>(points.size());
    const int steps = type == PathType::CatmullRom ? std::max(1, resolution) : 1;
    // The curve's ends continue the first and last segments.
    auto at = [&](int i) {
        // The missing neighbour is mirrored: points 0 and 4 give -4 before the start and 8 after
        // the end.
        if (i < 0) return n > 1 ? 2.0f * points[0] - points[1] : points[0];
        if (i >= n) return n > 1 ? 2.0f * points[n - 1] - points[n - 2] : points[n - 1];
        return points[static_cast<size_t>(i)];
    };
    for (int i = 0; i < n; ++i) {
        // With 3 points and 10 steps the way points land on samples 0, 10 and 20.
        waypointSample.push_back(static_cast<int>(samples.size()));
        samples.push_back(points[static_cast<size_t>(i)]);
        if (i == n - 1) break;
        for (int s = 1; s < steps; ++s)
            samples.push_back(CatmullRom(at(i - 1), at(i), at(i + 1), at(i + 2),
                                         static_cast<float>(s) / static_cast<float>(steps)));
    }
    distance.resize(samples.size());
    distance[0] = 0;
    for (size_t i = 1; i < samples.size(); ++i)
        distance[i] = distance[i - 1] + glm::length(samples[i] - samples[i - 1]);
    total = distance.back();
}

glm::vec3 WaypointPath::PointAt(float fraction) const {
    if (samples.empty()) return glm::vec3(0);
    if (total <= 0 || samples.size() == 1) return fraction <= 0 ? samples.front() : samples.back();
    float d = std::clamp(fraction, 0.0f, 1.0f) * total;
    // The first sample beyond d; since distance[0] is 0 and d is not negative, hi is at least 1.
    // Lengths 0, 2, 6 at fraction 0.5 give d = 3, hi = 2 and k = 0.25.
    auto it = std::upper_bound(distance.begin(), distance.end(), d);
    if (it == distance.end()) return samples.back();
    size_t hi = static_cast<size_t>(it - distance.begin());
    size_t lo = hi - 1;
    float span = distance[hi] - distance[lo];
    float k = span > 0 ? (d - distance[lo]) / span : 0;
    return samples[lo] + (samples[hi] - samples[lo]) * k;
}

float WaypointPath::WaypointFraction(int index) const {
    if (index < 0 || index >= static_cast<int>(waypointSample.size()) || total <= 0) return 0;
    return distance[static_cast<size_t>(waypointSample[static_cast<size_t>(index)])] / total;
}

}  // namespace eng
