// A start value picked per particle between two bounds (equal bounds: a
// constant). In data it is one value, or two in an array: 1.5 or [1, 2] for
// a number, [r, g, b, a] or [[r, g, b, a], [r, g, b, a]] for a colour.
#pragma once

#include "engine/core/Serialize.h"

namespace eng {

template <class T>
struct RandomRange {
    RandomRange() = default;
    RandomRange(const T& value) : min(value), max(value) {}  // NOLINT(google-explicit-constructor)
    RandomRange(const T& low, const T& high) : min(low), max(high) {}

    // `t` in [0, 1] picks the point between the bounds.
    T Pick(float t) const { return min + (max - min) * t; }
    bool IsConstant() const { return min == max; }

    T min{};
    T max{};
};

template <class T>
struct JsonCodec<RandomRange<T>> {
    static bool Read(const Json& j, RandomRange<T>& v, SerialContext& ctx) {
        T one{};
        if (JsonCodec<T>::Read(j, one, ctx)) {
            v = RandomRange<T>(one);
            return true;
        }
        T low{}, high{};
        if (!j.is_array() || j.size() != 2 || !JsonCodec<T>::Read(j[0], low, ctx) ||
            !JsonCodec<T>::Read(j[1], high, ctx))
            return false;
        v = RandomRange<T>(low, high);
        return true;
    }
    static Json Write(const RandomRange<T>& v, SerialContext& ctx) {
        if (v.IsConstant()) return JsonCodec<T>::Write(v.min, ctx);
        return Json::array({JsonCodec<T>::Write(v.min, ctx), JsonCodec<T>::Write(v.max, ctx)});
    }
};

}  // namespace eng
