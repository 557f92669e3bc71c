// Physics layers: the project's table of 32 layer names, and the bit masks
// queries and scene data use to pick layers. Scene data writes a mask as a
// number, a layer name or a list of names.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/Serialize.h"

namespace eng {

class LayerMask {
public:
    static constexpr int kLayerCount = 32;

    constexpr LayerMask() = default;
    constexpr LayerMask(uint32_t bits) : bits(bits) {}  // NOLINT: masks read as numbers

    uint32_t value() const { return bits; }
    bool Contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && (bits & (1u << static_cast<unsigned>(layer))) != 0;
    }
    bool operator==(const LayerMask&) const = default;

    static constexpr LayerMask Everything() { return LayerMask(0xffffffffu); }
    static constexpr LayerMask Nothing() { return LayerMask(0u); }

    // Index of a named layer, -1 when the table has no such name.
    static int NameToLayer(std::string_view name);
    // Name of a layer, empty when the index is unnamed or out of range.
    static const std::string& LayerToName(int layer);
    // Unknown names add nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);

private:
    uint32_t bits = 0;
};

template <>
struct JsonCodec<LayerMask> {
    static bool Read(const Json& j, LayerMask& mask, SerialContext& ctx);
    static Json Write(const LayerMask& mask, SerialContext& ctx);
};

}  // namespace eng
