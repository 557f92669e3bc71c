// CPU cost of one frame of the reference scene (bench/render/scene: 200 mesh
// renderers, 50 particle systems, a full HUD) at 1280x720: building the draw
// lists alone, and building plus submitting everything to GL (Mesa's
// offscreen context; the GPU's own work is waited for outside the timing), and
// whole main-thread frames (the world's step, then drawing). Allocations per
// steady frame are counted; they should read 0.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "bench/AllocationCounter.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/UiSystem.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct Scene {
    eng::Runtime rt;
    Scene() {
        rt.SetAssetsDir(ISLES_BENCH_DIR "/render/scene");
        eng::UiSystem::Get().SetScreenSize({kWidth, kHeight});
        eng::SceneManager::LoadScene("Loading");
        rt.RunFrames(10, 1.0f / 60);
    }
};

void BM_BuildWorldFrame(benchmark::State& state) {
    Scene scene;
    eng::Camera* camera = eng::Camera::main();
    if (camera == nullptr) {
        state.SkipWithError("the scene has no camera");
        return;
    }
    eng::FramePlan plan;
    for (auto _ : state) {
        eng::FrameBuilder::Build(*camera, false, plan);
        benchmark::DoNotOptimize(plan.opaque.data());
    }
    state.counters["drawables"] = static_cast<double>(eng::RenderWorld::Get().drawables().size());
    state.counters["opaque"] = static_cast<double>(plan.opaque.size());
}
BENCHMARK(BM_BuildWorldFrame)->Unit(benchmark::kMicrosecond);

// The world's step and the draw lists, as a headless run does each frame.
void BM_StepAndBuildFrame(benchmark::State& state) {
    Scene scene;
    eng::Camera* camera = eng::Camera::main();
    if (camera == nullptr) {
        state.SkipWithError("the scene has no camera");
        return;
    }
    eng::FramePlan plan;
    auto frame = [&] {
        scene.rt.Step(1.0f / 60);
        eng::FrameBuilder::Build(*camera, false, plan);
        benchmark::DoNotOptimize(plan.opaque.data());
    };
    for (int i = 0; i < 60; ++i) frame();
    for (auto _ : state) frame();
    state.counters["allocsPerFrame"] = bench::AllocationsPerFrame(120, frame);
}
BENCHMARK(BM_StepAndBuildFrame)->Unit(benchmark::kMicrosecond);

// With `finish`, the timing includes Mesa's rasterising of the frame (what a
// frame costs on this machine's CPU in total); without, only building and submitting.
// With `step`, each frame first steps the world (the whole main-thread frame).
void DrawScene(benchmark::State& state, bool finish, bool step = false) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no video");
        return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* window =
        SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (context == nullptr) {
        state.SkipWithError("no GL 3.3 context");
        if (window) SDL_DestroyWindow(window);
        return;
    }
    {
        Scene scene;
        eng::GlRenderer renderer;
        if (!renderer.Init()) {
            state.SkipWithError("renderer did not start");
        } else {
            renderer.DrawFrame(kWidth, kHeight);  // uploads
            glFinish();
            auto frame = [&] {
                if (step) scene.rt.Step(1.0f / 60);
                renderer.DrawFrame(kWidth, kHeight);
            };
            for (int i = 0; i < 60; ++i) frame();
            glFinish();
            for (auto _ : state) {
                frame();
                if (finish) {
                    glFinish();
                    continue;
                }
                state.PauseTiming();
                glFinish();
                state.ResumeTiming();
            }
            state.counters["drawCalls"] = renderer.lastDrawCalls();
            state.counters["allocsPerFrame"] = bench::AllocationsPerFrame(120, [&] {
                frame();
                glFinish();
            });
        }
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
void BM_BuildAndSubmitFrame(benchmark::State& state) {
    DrawScene(state, false);
}
BENCHMARK(BM_BuildAndSubmitFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_DrawFrameToFinish(benchmark::State& state) {
    DrawScene(state, true);
}
BENCHMARK(BM_DrawFrameToFinish)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_StepAndSubmitFrame(benchmark::State& state) {
    DrawScene(state, false, true);
}
BENCHMARK(BM_StepAndSubmitFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
