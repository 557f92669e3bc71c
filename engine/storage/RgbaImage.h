// Pixels of a picture as 8-bit red, green, blue, alpha, rows from the top.
// What Png encodes and decodes; textures and screenshots convert from it.
#pragma once

#include <cstdint>
#include <vector>

namespace eng {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes

    bool IsValid() const {
        return width > 0 && height > 0 && pixels.size() == static_cast<size_t>(width) * height * 4;
    }
};

}  // namespace eng
