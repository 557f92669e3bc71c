/*
 * Checks way-point paths first as plain geometry, by asking a built path for points at given
 * fractions, and then as tweens that move a transform along them. Positions on the way are
 * compared by distance, final positions exactly.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/WaypointPath.h"

namespace {

using eng::PathType;

float Off(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(a - b);
}

TEST(WaypointPath, Path_PassesThroughItsWayPointsAndOnlyACurveBends) {
    const std::vector<glm::vec3> points = {{0, 0, 0}, {2, 4, 1}, {4, 4, 2}, {6, 0, 3}};
    struct Case {
        PathType type;
        bool bends;
    };
    for (Case c : {Case{PathType::Linear, false}, Case{PathType::CatmullRom, true}}) {
        SCOPED_TRACE(eng::EnumName(c.type));
        eng::WaypointPath path;
        path.Build(points, c.type, 10);
        for (int i = 0; i < static_cast<int>(points.size()); ++i)
            EXPECT_LT(Off(path.PointAt(path.WaypointFraction(i)), points[static_cast<size_t>(i)]), 1e-4f)
                << i;
        // Halfway between the two middle way points the straight chord passes (3, 4, 1.5). The
        // linear path must stay within 0.05 of it and the curve must not, which proves that the
        // type is really used.
        float middle = (path.WaypointFraction(1) + path.WaypointFraction(2)) / 2;
        glm::vec3 chordMiddle = (points[1] + points[2]) * 0.5f;
        EXPECT_EQ(Off(path.PointAt(middle), chordMiddle) > 0.05f, c.bends);
        EXPECT_EQ(path.PointAt(1.0f), points.back());
    }
}

using PathTween = TweenTest;

TEST_F(PathTween, Path_TweenEndsAtTheLastWayPointAndSpeedUsesTheLength) {
    tf->SetPosition({0, 0, 0});
    // Straight segments of 3 and 4 units: 7 units at 14 per second.
    auto h = eng::Tweens::Path(tf, {{3, 0, 0}, {3, 4, 0}}, 14, PathType::Linear)
                 .SetSpeedBased()
                 .SetEase(eng::Ease::Linear);
    // 16 frames are 0.25 seconds, so 3.5 units are covered: 3 along x and 0.5 up y. The speed
    // therefore holds across the corner, whatever the segment lengths.
    Frames(16);
    EXPECT_LT(Off(tf->position(), {3, 0.5f, 0}), 1e-4f);
    Frames(16);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(tf->position(), glm::vec3(3, 4, 0));
}

TEST_F(PathTween, Path_FlashEasedCurveStartsWhereTheObjectStands) {
    tf->SetPosition({1, 1, 1});
    std::vector<glm::vec3> seen;
    eng::Tweens::Path(tf, {{2, 3, 1}, {4, 3, 4}, {5, 0, 6}}, 0.5f).SetEase(eng::Ease::Flash).OnUpdate([&] {
        seen.push_back(tf->position());
    });
    Frames(40);
    ASSERT_FALSE(seen.empty());
    // The first recorded position must be nearer the object's own place than the first way point,
    // so the path has to begin with the current position and not jump to the list.
    EXPECT_LT(Off(seen.front(), {1, 1, 1}), Off(seen.front(), {2, 3, 1}));
    EXPECT_EQ(seen.back(), glm::vec3(5, 0, 6));
}

}  // namespace
