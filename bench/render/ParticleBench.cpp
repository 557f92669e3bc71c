// A fight's worth of effects after warm-up: 48 world-space particle systems
// (stretched sparks, soft puffs, looping glows with bursts) on moving
// emitters and 16 sword trails swung round, simulated and turned into draw
// lists each frame. Time per frame, and heap allocations per frame of the
// particle and trail work alone (each system's and trail's step, then the
// frame builder); the runtime's frame loop around them is not counted.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/UiSystem.h"

using bench::allocations;

namespace {

constexpr float kFrame = 1.0f / 60;

struct Fight {
    eng::Runtime rt;
    eng::Camera* camera = nullptr;
    std::vector<eng::GameObject*> movers;
    std::vector<eng::ParticleSystem*> systems;
    std::vector<eng::TrailRenderer*> trails;
    int frame = 0;

    Fight() {
        eng::UiSystem::Get().SetScreenSize({1280, 720});
        camera = eng::GameObject::Create("Camera")->AddComponent<eng::Camera>();
        camera->transform()->SetPosition({0, 8, -14});
        camera->transform()->SetEulerAngles({30, 0, 0});
        for (int i = 0; i < 48; ++i) {
            auto* go = eng::GameObject::Create("Effect");
            auto* ps = go->AddComponent<eng::ParticleSystem>();
            auto* look = go->AddComponent<eng::ParticleSystemRenderer>();
            ps->simulationSpace = eng::ParticleSimulationSpace::World;
            ps->startLifetime = {0.5f, 1.2f};
            ps->startSpeed = {1, 4};
            ps->startSize = {0.1f, 0.4f};
            ps->startRotation = {0, 360};
            ps->emissionRate = 30;
            ps->bursts = {{0.2f, 12, 2, 0.1f}};
            ps->duration = 1;
            ps->gravity = 2;
            ps->shape = static_cast<eng::ParticleShape>(i % 5);
            ps->sizeOverLife = eng::FloatCurve({{0, 0.5f}, {1, 1.5f}});
            ps->colorOverLife = eng::ColorGradient({{0, glm::vec4(1)}, {1, glm::vec4(1, 0.5f, 0.2f, 0)}});
            look->renderMode =
                i % 2 ? eng::ParticleRenderMode::Stretched : eng::ParticleRenderMode::Billboard;
            look->additive = i % 3 == 0;
            movers.push_back(go);
            systems.push_back(ps);
        }
        for (int i = 0; i < 16; ++i) {
            auto* go = eng::GameObject::Create("Blade");
            auto* trail = go->AddComponent<eng::TrailRenderer>();
            trail->time = 0.25f;
            trail->minVertexDistance = 0.05f;
            movers.push_back(go);
            trails.push_back(trail);
        }
        for (int i = 0; i < 240; ++i) Step();  // every buffer at its working size
    }

    void Move() {
        ++frame;
        for (size_t i = 0; i < movers.size(); ++i) {
            float a = static_cast<float>(frame) * 0.2f + static_cast<float>(i);
            auto centre = glm::vec3(static_cast<float>(i % 8) * 2 - 7, 1, static_cast<float>(i / 8) * 2 - 3);
            movers[i]->transform()->SetPosition(centre + 1.5f * glm::vec3(std::cos(a), 0, std::sin(a)));
        }
    }
    void Step() {
        Move();
        rt.Step(kFrame);
    }
};

void BM_EffectsFrame(benchmark::State& state) {
    Fight fight;
    eng::FramePlan plan;
    eng::FrameBuilder::Build(*fight.camera, false, plan);
    long long counted = 0, frames = 0, particles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fight.Move();
        fight.rt.Step(kFrame);  // the whole frame loop, not counted
        state.ResumeTiming();
        // The particle and trail work of a frame once more, on top, counted.
        long long before = allocations.load(std::memory_order_relaxed);
        for (auto* ps : fight.systems) ps->LateUpdate();
        for (auto* t : fight.trails) t->LateUpdate();
        eng::FrameBuilder::Build(*fight.camera, false, plan);
        counted += allocations.load(std::memory_order_relaxed) - before;
        ++frames;
        benchmark::DoNotOptimize(plan.particles.data());
    }
    for (auto* ps : fight.systems) particles += ps->particleCount();
    state.counters["particles"] = static_cast<double>(particles);
    state.counters["allocsPerFrame"] =
        frames ? static_cast<double>(counted) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_EffectsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
