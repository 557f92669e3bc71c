// The window's renderer: draws every enabled camera (render-to-texture ones
// first, then the screen's in depth order) with the sun, fog, blob shadows,
// particles and line ribbons, then the UI over it; reads the frame back for
// screenshots. Needs a current GL 3.3 core (or ES 3.0) context; the
// application makes one with the window and calls Init once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/FrameBuilder.h"
#include "engine/render/Renderer.h"

namespace eng {

class Texture;

class GlRenderer final : public Renderer {
public:
    GlRenderer();
    ~GlRenderer() override;

    // False, with an error logged, when the shaders or buffers cannot be made.
    bool Init();
    void Shutdown();

    void DrawFrame(int width, int height) override;
    int64_t framesDrawn() const override { return frames; }
    bool SaveScreenshot(const std::string& path) override;

    // The GL name of a texture, uploading or re-uploading it when it changed.
    unsigned TextureName(Texture& texture);
    // Meshes, particles and lines submitted in the last frame (all cameras).
    int lastDrawCalls() const { return drawCalls; }

private:
    struct Gl;
    std::vector<Camera*> cameraScratch;
    void DrawCamera(const Camera& camera, int width, int height);
    void DrawMeshes(const std::vector<MeshDraw>& draws, bool blended);
    void DrawQuads(const QuadBatch& batch);
    void SetFrameUniforms(unsigned program);

    std::unique_ptr<Gl> gl;
    FramePlan plan;
    int64_t frames = 0;
    int drawCalls = 0;
    int lastWidth = 0;
    int lastHeight = 0;
    double startSeconds = 0;
};

}  // namespace eng
