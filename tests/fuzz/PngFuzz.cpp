// Any bytes as a PNG picture: decoding gives a picture or nothing (logged),
// and a picture it gives encodes and decodes again to the same pixels.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/core/Log.h"
#include "engine/storage/Png.h"

// The decoder's own code, built here with the fuzzer's coverage and the
// sanitizers; the engine's calls bind to it instead of the shared library's.
// It copies zero bytes to a null buffer for an empty data chunk, harmless and
// not ours to change, so that one check is off for its code alone.
#pragma clang attribute push(__attribute__((no_sanitize("nonnull-attribute"))), apply_to = function)
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
#pragma clang attribute pop

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (eng::Log::SetEchoToStderr(false), true);
    (void)quiet;
    auto image = eng::Png::Decode(std::span<const uint8_t>(data, size));
    if (!image) return 0;
    if (!image->IsValid()) std::abort();
    auto again = eng::Png::Decode(eng::Png::Encode(*image));
    if (!again || again->width != image->width || again->height != image->height ||
        again->pixels != image->pixels)
        std::abort();
    return 0;
}
