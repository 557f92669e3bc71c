// A value over a 0..1 span (a particle's life, a trail's length): keys at
// times, straight lines between them, the end keys held beyond. No keys reads
// as 1, so an unset curve leaves what it multiplies alone. In data it is a
// number (a constant) or [time, value] pairs with times rising.
#pragma once

#include <vector>

#include "engine/core/Serialize.h"

namespace eng {

struct CurveKey {
    float time = 0;
    float value = 1;
};

class FloatCurve {
public:
    FloatCurve() = default;
    FloatCurve(float constant) : keys{{0, constant}} {}                // NOLINT(google-explicit-constructor)
    FloatCurve(std::vector<CurveKey> keys) : keys(std::move(keys)) {}  // NOLINT(google-explicit-constructor)

    float Evaluate(float t) const;
    // The largest value anywhere on the curve.
    float MaxValue() const;
    // Times rising and every number finite.
    bool IsValid() const;

    std::vector<CurveKey> keys;
};

template <>
struct JsonCodec<FloatCurve> {
    static bool Read(const Json& j, FloatCurve& v, SerialContext&);
    static Json Write(const FloatCurve& v, SerialContext&);
};

}  // namespace eng
