// Draws a frame plan's meshes on the CPU into a picture, for tools that run
// where no GL context exists (pictures made during the build). It shades as
// the GL renderer does (sun, sky and ground ambient, fog, unlit surfaces),
// culls back faces, keeps a depth buffer and blends the see-through meshes
// over the opaque ones; textures, particles, ribbons and shadows are left out.
#pragma once

#include "engine/render/FrameBuilder.h"
#include "engine/storage/RgbaImage.h"

namespace eng {

class SoftwareRasterizer {
public:
    // A picture of `width` x `height` pixels, `samples` x `samples` samples a
    // pixel (1 for none). With `clear` the background stays see-through
    // (alpha 0) instead of taking the sky's colour.
    static RgbaImage Draw(const FramePlan& plan, int width, int height, int samples = 1, bool clear = false);
};

}  // namespace eng
