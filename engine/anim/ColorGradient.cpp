/*
 * Samples a colour from sorted keys and moves gradients to and from JSON. Evaluate relies on the
 * order that IsValid checks; Read runs that check before handing a gradient over, while code that
 * fills the keys itself has to keep the order.
 */
#include "engine/anim/ColorGradient.h"

#include <cmath>

namespace eng {

glm::vec4 ColorGradient::Evaluate(float t) const {
    if (keys.empty()) return glm::vec4(1);
    // Negated so that a NaN time also lands on the first key.
    if (!(t > keys.front().time)) return keys.front().color;
    if (t >= keys.back().time) return keys.back().color;
    for (size_t i = 1; i < keys.size(); ++i) {
        const ColorKey& b = keys[i];
        if (t > b.time) continue;
        const ColorKey& a = keys[i - 1];
        float span = b.time - a.time;
        // With keys at 0.2 and 0.6, time 0.3 is 0.1 / 0.4, a quarter of the way.
        return span > 0 ? a.color + (b.color - a.color) * ((t - a.time) / span) : b.color;
    }
    return keys.back().color;
}

bool ColorGradient::IsValid() const {
    for (size_t i = 0; i < keys.size(); ++i) {
        const ColorKey& k = keys[i];
        if (!std::isfinite(k.time)) return false;
        for (int c = 0; c < 4; ++c)
            if (!std::isfinite(k.color[c])) return false;
        // Equal times pass, which allows a hard step between two colours.
        if (i > 0 && k.time < keys[i - 1].time) return false;
    }
    return true;
}

bool JsonCodec<ColorGradient>::Read(const Json& j, ColorGradient& v, SerialContext& ctx) {
    ColorGradient g;
    glm::vec4 one;
    if (JsonCodec<glm::vec4>::Read(j, one, ctx)) {
        g = ColorGradient(one);
    } else {
        if (!j.is_array()) return false;
        for (const Json& key : j) {
            ColorKey k;
            if (!key.is_array() || key.size() != 2 || !key[0].is_number() ||
                !JsonCodec<glm::vec4>::Read(key[1], k.color, ctx))
                return false;
            k.time = key[0].get<float>();
            g.keys.push_back(k);
        }
    }
    if (!g.IsValid()) return false;
    // Assigned last, so a refused read leaves v as it was.
    v = std::move(g);
    return true;
}

Json JsonCodec<ColorGradient>::Write(const ColorGradient& v, SerialContext& ctx) {
    Json out = Json::array();
    for (const ColorKey& k : v.keys)
        out.push_back(Json::array({k.time, JsonCodec<glm::vec4>::Write(k.color, ctx)}));
    return out;
}

}  // namespace eng
