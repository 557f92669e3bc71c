// A colour over a 0..1 span (a particle's life, a trail's length): keys at
// times, blended straight between them, the end keys held beyond. No keys
// reads as opaque white, so an unset gradient leaves what it multiplies
// alone. In data it is one colour [r, g, b, a] or [time, [r, g, b, a]] pairs
// with times rising.
#pragma once

#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/Serialize.h"

namespace eng {

struct ColorKey {
    float time = 0;
    glm::vec4 color{1};
};

class ColorGradient {
public:
    ColorGradient() = default;
    ColorGradient(const glm::vec4& constant) : keys{{0, constant}} {}  // NOLINT(google-explicit-constructor)
    ColorGradient(std::vector<ColorKey> keys)
        : keys(std::move(keys)) {}  // NOLINT(google-explicit-constructor)

    glm::vec4 Evaluate(float t) const;
    bool IsValid() const;

    std::vector<ColorKey> keys;
};

template <>
struct JsonCodec<ColorGradient> {
    static bool Read(const Json& j, ColorGradient& v, SerialContext&);
    static Json Write(const ColorGradient& v, SerialContext&);
};

}  // namespace eng
