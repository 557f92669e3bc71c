/*
 * Makes textures from PNG files, from images in memory or as empty render targets. Create and
 * CreateRenderTarget hand the new texture to the RenderWorld and return a plain pointer to it.
 * Load adds a cache by path on top, while Awake fills a texture that has only a file name.
 * SetImage and Resize keep the size in step and count the changes.
 */
#include "engine/render/Texture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/render/RenderWorld.h"
#include "engine/storage/Png.h"

namespace eng {

namespace {
std::shared_ptr<RgbaImage> ReadPng(const std::string& path) {
    // Pictures the build makes (icons) sit in the generated folders.
    const std::string found = Runtime::Current().FindAssetFile(path);
    // When the lookup finds nothing, the plain assets path is tried.
    const std::filesystem::path full = found.empty()
                                           ? std::filesystem::path(Runtime::Current().AssetsDir()) / path
                                           : std::filesystem::path(found);
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        Log::Error("Texture '" + path + "' not found");
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto image = Png::Decode(bytes);
    if (!image) {
        Log::Error("Texture '" + path + "' is not a PNG");
        return nullptr;
    }
    return std::make_shared<RgbaImage>(std::move(*image));
}
}  // namespace

Texture* Texture::Create(std::shared_ptr<RgbaImage> image) {
    auto texture = std::make_unique<Texture>();
    texture->SetImage(std::move(image));
    // The world owns the texture, so callers must not delete the pointer.
    return static_cast<Texture*>(RenderWorld::Get().Own(std::move(texture)));
}

Texture* Texture::CreateRenderTarget(int width, int height) {
    auto texture = std::make_unique<Texture>();
    texture->renderTarget = true;
    texture->Resize(width, height);
    return static_cast<Texture*>(RenderWorld::Get().Own(std::move(texture)));
}

Texture* Texture::Load(const std::string& path) {
    auto& cache = RenderWorld::Get().textureCache;
    // A cached entry whose texture has died counts as a miss and is replaced below. The key is the
    // path as written, so two spellings load twice.
    if (auto it = cache.find(path); it != cache.end() && it->second) return it->second.Get();
    auto image = ReadPng(path);
    // Failures are not cached; the next call reads the file again and logs again.
    if (!image) return nullptr;
    Texture* texture = Create(std::move(image));
    texture->file = path;
    cache[path] = texture;
    return texture;
}

void Texture::Awake() {
    // An image already set is kept, which also spares textures made by Load a second read.
    if (file.empty() || cpuImage) return;
    if (auto image = ReadPng(file)) SetImage(std::move(image));
}

void Texture::SetImage(std::shared_ptr<RgbaImage> image) {
    cpuImage = std::move(image);
    if (cpuImage && cpuImage->IsValid()) {
        pixelWidth = cpuImage->width;
        pixelHeight = cpuImage->height;
        // Giving a render target a valid picture turns it into an ordinary texture.
        renderTarget = false;
    } else {
        // A null or invalid image leaves the texture empty, with size 0 x 0.
        cpuImage.reset();
        pixelWidth = pixelHeight = 0;
    }
    ++changes;
}

void Texture::Resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // An unchanged size is not counted as a change, so this may be called every frame. The limits
    // come first, so 0 x 0 is compared as 1 x 1.
    if (width == pixelWidth && height == pixelHeight) return;
    pixelWidth = width;
    pixelHeight = height;
    ++changes;
}

}  // namespace eng
