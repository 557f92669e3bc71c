/*
 * Samples a number from sorted keys, finds its peak and moves curves to and from JSON. Read checks
 * what it parsed with IsValid, since Evaluate walks the keys in order and takes rising times for
 * granted.
 */
#include "engine/anim/FloatCurve.h"

#include <algorithm>
#include <cmath>

namespace eng {

float FloatCurve::Evaluate(float t) const {
    if (keys.empty()) return 1;
    if (!(t > keys.front().time)) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const CurveKey& b = keys[i];
        // The first key at or after t ends the segment, so where two inner keys share a time the
        // earlier one answers at that exact time and the later one starts the next segment.
        if (t > b.time) continue;
        const CurveKey& a = keys[i - 1];
        float span = b.time - a.time;
        return span > 0 ? a.value + (b.value - a.value) * ((t - a.time) / span) : b.value;
    }
    return keys.back().value;
}

float FloatCurve::MaxValue() const {
    if (keys.empty()) return 1;
    float m = keys.front().value;
    // Straight segments never rise above their end keys, so looking at the keys is enough.
    for (const CurveKey& k : keys) m = std::max(m, k.value);
    return m;
}

bool FloatCurve::IsValid() const {
    for (size_t i = 0; i < keys.size(); ++i) {
        if (!std::isfinite(keys[i].time) || !std::isfinite(keys[i].value)) return false;
        if (i > 0 && keys[i].time < keys[i - 1].time) return false;
    }
    return true;
}

bool JsonCodec<FloatCurve>::Read(const Json& j, FloatCurve& v, SerialContext&) {
    if (j.is_number()) {
        FloatCurve c(j.get<float>());
        if (!c.IsValid()) return false;
        v = std::move(c);
        return true;
    }
    if (!j.is_array()) return false;
    FloatCurve c;
    for (const Json& key : j) {
        if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number()) return false;
        c.keys.push_back({key[0].get<float>(), key[1].get<float>()});
    }
    if (!c.IsValid()) return false;
    v = std::move(c);
    return true;
}

Json JsonCodec<FloatCurve>::Write(const FloatCurve& v, SerialContext&) {
    Json out = Json::array();
    // A constant is written as a single pair at time 0.
    for (const CurveKey& k : v.keys) out.push_back(Json::array({k.time, k.value}));
    return out;
}

}  // namespace eng
