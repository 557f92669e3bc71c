/*
 * Maps layer names to bits and back through one fixed table, where a name's index is its bit
 * number. GetMask skips names it does not know, while the JSON reader refuses the value. A mask
 * can be read from an integer, one name or a list of names, and is written as a number.
 */
#include "engine/physics/LayerMask.h"

#include <array>

namespace eng {

namespace {

// The project's layer table. Scenes store layers by index, so entries keep their place.
const std::array<std::string, LayerMask::kLayerCount>& LayerNames() {
    static const std::array<std::string, LayerMask::kLayerCount> names = {
        "Default", "Ground", "TargetSelector", "Monster", "Player", "Interact", "Transparent",
    };
    return names;
}

bool AddName(const std::string& name, uint32_t& bits) {
    int layer = LayerMask::NameToLayer(name);
    if (layer < 0) return false;
    // "Monster" has index 3, so it sets the bit worth 8.
    bits |= 1u << static_cast<unsigned>(layer);
    return true;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed places in the table hold empty strings, which an empty name would otherwise match.
    if (name.empty()) return -1;
    const auto& names = LayerNames();
    for (int i = 0; i < kLayerCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    // Static, because the returned reference has to outlive the call.
    static const std::string none;
    if (layer < 0 || layer >= kLayerCount) return none;
    return LayerNames()[static_cast<size_t>(layer)];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t bits = 0;
    // "Ground" and "Monster" together give 2 | 8 = 10.
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        if (layer >= 0) bits |= 1u << static_cast<unsigned>(layer);
    }
    return LayerMask(bits);
}

bool JsonCodec<LayerMask>::Read(const Json& j, LayerMask& mask, SerialContext&) {
    uint32_t bits = 0;
    // The number is read as a wide signed value and cut to 32 bits, so both spellings set every
    // bit.
    if (j.is_number_integer()) {
        // Every layer is written as -1 as often as 4294967295.
        mask = LayerMask(static_cast<uint32_t>(j.get<long long>()));
        return true;
    }
    if (j.is_string()) {
        if (!AddName(j.get<std::string>(), bits)) return false;
        mask = LayerMask(bits);
        return true;
    }
    if (!j.is_array()) return false;
    // Bits gather in a local, so a refused list leaves mask as it was; an empty list gives 0.
    for (const Json& e : j) {
        // An unknown name is reported by the reader like any value it cannot take.
        if (!e.is_string() || !AddName(e.get<std::string>(), bits)) return false;
    }
    mask = LayerMask(bits);
    return true;
}

Json JsonCodec<LayerMask>::Write(const LayerMask& mask, SerialContext&) {
    return mask.value();
}

}  // namespace eng
