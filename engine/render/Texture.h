// A picture the renderer samples: pixels kept on the CPU (a decoded PNG, a
// glyph atlas, a picture made at run time) or a render target a camera draws
// into (the wardrobe preview). Raw images, sprites and materials point at it.
// Sampling convention for every texture: v = 0 is the picture's top row
// (render targets are drawn so that this holds for them too).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Serialize.h"
#include "engine/storage/RgbaImage.h"

namespace eng {

class Texture final : public Asset {
    ENG_TYPE(Texture, Asset)
public:
    template <class V>
    void Visit(V& v) {
        v("file", file);
        v("smooth", smooth);
        v("repeat", repeat);
    }

    // Made at run time and kept for the world's life (the current runtime owns it).
    static Texture* Create(std::shared_ptr<RgbaImage> image);
    static Texture* CreateRenderTarget(int width, int height);
    // The PNG at assets/<path>, decoded once per world; null (logged) when it cannot be read.
    static Texture* Load(const std::string& path);

    // Loads `file` (a PNG under the assets folder) when it is set.
    void Awake() override;

    int width() const { return pixelWidth; }
    int height() const { return pixelHeight; }
    // Null for render targets.
    const std::shared_ptr<RgbaImage>& image() const { return cpuImage; }
    bool isRenderTarget() const { return renderTarget; }
    // Bumped on every change; the renderer re-uploads when it differs from what it has.
    uint64_t version() const { return changes; }

    // Replaces the pixels (and the size); a render target stays one only without pixels.
    void SetImage(std::shared_ptr<RgbaImage> image);
    // Call after writing into image() in place.
    void MarkChanged() { ++changes; }
    // A render target's new size.
    void Resize(int width, int height);

    std::string file;
    bool smooth = true;   // linear filtering; off gives crisp pixels
    bool repeat = false;  // wraps beyond 0..1 (tiled ground), else clamps

    // Owned by the renderer that uploaded it: its GPU name, 0 before upload.
    uint32_t gpuHandle = 0;
    uint64_t gpuVersion = 0;

private:
    std::shared_ptr<RgbaImage> cpuImage;
    int pixelWidth = 0;
    int pixelHeight = 0;
    bool renderTarget = false;
    uint64_t changes = 1;
};

}  // namespace eng
