// PNG encoding and decoding of RGBA pictures, for saved pictures and
// screenshots. Decoding accepts any PNG (grey, palette, with or without
// alpha) and gives four channels.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/storage/RgbaImage.h"

namespace eng {

class Png {
public:
    // Empty when the image is not valid.
    static std::vector<uint8_t> Encode(const RgbaImage& image);
    // Nothing (logged) when the bytes are not a PNG.
    static std::optional<RgbaImage> Decode(std::span<const uint8_t> bytes);
};

}  // namespace eng
