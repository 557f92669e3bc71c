/*
 * Converts between RGBA pictures in memory and PNG bytes with the stb libraries. Encode collects
 * the library's output through a callback. Decode checks the signature and walks the chunk headers
 * up to IEND before the library sees the bytes, then copies the pixels out. A failed decode is
 * logged; a failed encode just gives an empty vector.
 */
#include "engine/storage/Png.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <climits>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace eng {

namespace {

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<uint8_t> Png::Encode(const RgbaImage& image) {
    std::vector<uint8_t> out;
    // The row stride passed below is width * 4 as an int, so a width above 536870911 would
    // overflow it.
    if (!image.IsValid() || image.width > INT_MAX / 4) return out;
    if (stbi_write_png_to_func(AppendBytes, &out, image.width, image.height, 4, image.pixels.data(),
                               image.width * 4) == 0)
        out.clear();
    return out;
}

std::optional<RgbaImage> Png::Decode(std::span<const uint8_t> bytes) {
    // The decoder reads other formats too; only PNG is taken.
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < sizeof kSignature || std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0 ||
        bytes.size() > static_cast<size_t>(INT_MAX)) {
        Log::Error("Not a PNG picture");
        return std::nullopt;
    }
    // The decoder sizes its buffer from a chunk's stated length before it reads the chunk:
    // a hundred bytes that claim a chunk of a gigabyte would take that much memory.
    for (size_t at = sizeof kSignature;;) {
        // A chunk has 12 bytes besides its data: length, type and checksum, four each. `at` never
        // passes the end, so the subtraction cannot wrap.
        if (bytes.size() - at < 12) {
            Log::Error("Not a readable picture: it ends inside a chunk");
            return std::nullopt;
        }
        const uint8_t* c = bytes.data() + at;
        // The length is big-endian: 00 00 00 0D is 13, which moves `at` from 8 to 33.
        const size_t length = (size_t{c[0]} << 24) | (size_t{c[1]} << 16) | (size_t{c[2]} << 8) | c[3];
        if (length > bytes.size() - at - 12) {
            Log::Error("Not a readable picture: a chunk runs past its end");
            return std::nullopt;
        }
        if (std::memcmp(c + 4, "IEND", 4) == 0) break;
        at += 12 + length;
    }
    const int size = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    // The last argument asks for four channels whatever the file has; `channels` receives the
    // file's own count.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), size, &width, &height, &channels, 4);
    if (pixels == nullptr) {
        Log::Error(std::string("Not a readable picture: ") + stbi_failure_reason());
        return std::nullopt;
    }
    RgbaImage image;
    image.width = width;
    image.height = height;
    // The library owns its buffer, so the pixels are copied before it is freed. The cast makes the
    // product a size_t, not an int.
    image.pixels.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return image;
}

}  // namespace eng
