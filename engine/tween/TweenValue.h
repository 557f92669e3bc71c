// How the tween library blends, offsets and measures each kind of value it
// can tween (numbers, integers, vectors, colours, rotations).
#pragma once

#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <type_traits>

#include "engine/tween/Color.h"

namespace eng {

template <class T>
struct TweenValue {
    // Floats and vectors blend linearly and may overshoot.
    static T Lerp(const T& a, const T& b, float e) { return a + (b - a) * e; }
    static T Add(const T& a, const T& b) { return a + b; }
    // The value moved on by `cycles` whole runs from a to b (incremental loops).
    static T Shift(const T& v, const T& a, const T& b, int cycles) {
        return v + (b - a) * static_cast<float>(cycles);
    }
    static double Distance(const T& a, const T& b) {
        if constexpr (std::is_floating_point_v<T>)
            return std::abs(static_cast<double>(b - a));
        else if constexpr (std::is_same_v<T, Color>)
            return std::abs(static_cast<double>(b.a - a.a));
        else
            return glm::length(b - a);
    }
};

// Integers move by whole steps, rounded to the nearest.
template <class T>
requires std::is_integral_v<T>
struct TweenValue<T> {
    static T Lerp(T a, T b, float e) {
        long double span = static_cast<long double>(b) - static_cast<long double>(a);
        return static_cast<T>(a + static_cast<T>(std::llround(span * e)));
    }
    static T Add(T a, T b) { return a + b; }
    static T Shift(T v, T a, T b, int cycles) { return v + (b - a) * static_cast<T>(cycles); }
    static double Distance(T a, T b) { return std::abs(static_cast<double>(b) - static_cast<double>(a)); }
};

// Rotations take the shorter way; distances are in degrees.
template <>
struct TweenValue<glm::quat> {
    static glm::quat Lerp(const glm::quat& a, const glm::quat& b, float e) { return glm::slerp(a, b, e); }
    static glm::quat Add(const glm::quat& a, const glm::quat& b) { return a * b; }
    static glm::quat Shift(const glm::quat& v, const glm::quat& a, const glm::quat& b, int cycles) {
        glm::quat step = glm::inverse(a) * b;
        glm::quat out = v;
        for (int i = 0; i < cycles; ++i) out = out * step;
        return out;
    }
    static double Distance(const glm::quat& a, const glm::quat& b) {
        float d = std::min(1.0f, std::abs(glm::dot(a, b)));
        return glm::degrees(2.0 * std::acos(static_cast<double>(d)));
    }
};

}  // namespace eng
