/*
 * Compares each easing curve with a table of known values at three inner points and at both ends,
 * then samples the Flash curve closely. The table holds numbers instead of formulas, so a slip in
 * the engine's arithmetic cannot be repeated in the test.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/tween/Ease.h"

namespace {

// Three inner points tell apart curves that share their ends and often their middle. InOutQuad and
// InOutCubic are both 0.5 halfway, but 0.125 and 0.0625 at a quarter.
struct EaseCase {
    eng::Ease ease;
    std::array<float, 3> atQuarters;  // t = 0.25, 0.5, 0.75
};

// Reference values worked out apart from the engine, to six places.
const std::vector<EaseCase> kCases = {
    {eng::Ease::Linear, {0.250000f, 0.500000f, 0.750000f}},
    {eng::Ease::InSine, {0.076120f, 0.292893f, 0.617317f}},
    {eng::Ease::OutSine, {0.382683f, 0.707107f, 0.923880f}},
    {eng::Ease::InOutSine, {0.146447f, 0.500000f, 0.853553f}},
    {eng::Ease::InQuad, {0.062500f, 0.250000f, 0.562500f}},
    {eng::Ease::OutQuad, {0.437500f, 0.750000f, 0.937500f}},
    {eng::Ease::InOutQuad, {0.125000f, 0.500000f, 0.875000f}},
    {eng::Ease::InCubic, {0.015625f, 0.125000f, 0.421875f}},
    {eng::Ease::OutCubic, {0.578125f, 0.875000f, 0.984375f}},
    {eng::Ease::InOutCubic, {0.062500f, 0.500000f, 0.937500f}},
    {eng::Ease::InQuart, {0.003906f, 0.062500f, 0.316406f}},
    {eng::Ease::OutQuart, {0.683594f, 0.937500f, 0.996094f}},
    {eng::Ease::InOutQuart, {0.031250f, 0.500000f, 0.968750f}},
    {eng::Ease::InQuint, {0.000977f, 0.031250f, 0.237305f}},
    {eng::Ease::OutQuint, {0.762695f, 0.968750f, 0.999023f}},
    {eng::Ease::InOutQuint, {0.015625f, 0.500000f, 0.984375f}},
    {eng::Ease::InExpo, {0.005524f, 0.031250f, 0.176777f}},
    {eng::Ease::OutExpo, {0.823223f, 0.968750f, 0.994476f}},
    {eng::Ease::InOutExpo, {0.015625f, 0.500000f, 0.984375f}},
    {eng::Ease::InCirc, {0.031754f, 0.133975f, 0.338562f}},
    {eng::Ease::OutCirc, {0.661438f, 0.866025f, 0.968246f}},
    {eng::Ease::InOutCirc, {0.066987f, 0.500000f, 0.933013f}},
    {eng::Ease::InBack, {-0.064137f, -0.087698f, 0.182590f}},
    {eng::Ease::OutBack, {0.817410f, 1.087697f, 1.064137f}},
    {eng::Ease::InOutBack, {-0.099682f, 0.500000f, 1.099682f}},
    {eng::Ease::InElastic, {-0.005524f, -0.015625f, 0.088388f}},
    {eng::Ease::OutElastic, {0.911612f, 1.015625f, 1.005524f}},
    {eng::Ease::InOutElastic, {0.011969f, 0.500000f, 0.988031f}},
    {eng::Ease::InBounce, {0.027344f, 0.234375f, 0.527344f}},
    {eng::Ease::OutBounce, {0.472656f, 0.765625f, 0.972656f}},
    {eng::Ease::InOutBounce, {0.117188f, 0.500000f, 0.882812f}},
    {eng::Ease::Flash, {0.210000f, 0.500000f, 0.790000f}},
};

TEST(Ease, EveryCurveMatchesItsKnownValuesAndMeetsItsEnds) {
    // A new enumerator without a row fails here, so a curve cannot be added untested.
    ASSERT_EQ(kCases.size(), eng::EnumValues<eng::Ease>().size()) << "every curve has a row";
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(eng::EnumName(c.ease));
        // The ends are held tighter than the inner points. The usual formula for InExpo,
        // 2^(10(t-1)), gives about 0.000977 at 0, so such a curve needs its ends handled apart.
        EXPECT_NEAR(eng::EaseValue(c.ease, 0.0f), 0.0f, 1e-6f);
        // Table rounding alone can be off by 0.0000005, and the tolerance leaves room for float
        // error on top. Values outside 0 to 1 are right for some curves: InBack first pulls back
        // to -0.064137.
        EXPECT_NEAR(eng::EaseValue(c.ease, 0.25f), c.atQuarters[0], 2e-6f);
        EXPECT_NEAR(eng::EaseValue(c.ease, 0.5f), c.atQuarters[1], 2e-6f);
        EXPECT_NEAR(eng::EaseValue(c.ease, 0.75f), c.atQuarters[2], 2e-6f);
        EXPECT_NEAR(eng::EaseValue(c.ease, 1.0f), 1.0f, 1e-6f);
    }
}

TEST(Ease, FlashRisesWithoutTurningBackAndStaysWithinRange) {
    float previous = 0;
    for (int i = 1; i <= 1000; ++i) {
        float v = eng::EaseValue(eng::Ease::Flash, static_cast<float>(i) / 1000.0f);
        // Equal neighbours are allowed, so the curve may be flat but never fall. Starting from 0
        // also makes this the lower bound.
        EXPECT_GE(v, previous);
        EXPECT_LE(v, 1.0f);
        previous = v;
    }
}

}  // namespace
