// Seventy fighters of fifteen animated parts each walking about an island: the
// frame's animation and world transforms (every part's matrix read, as drawing
// does), then the same frame with the draw lists built. Allocations per frame
// are counted in the steady state; they should read 0.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/PlacedFrame.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"

namespace {

// Builds a crowd of jointed box figures in a live world and times whole frames of it in two ways.
// Walker moves each figure's root while the animator plays the loaded controller, and Part
// assembles the limbs and gathers their transforms in one list. Both benchmarks make their own
// Island, give up if the controller did not load, warm up, time the frames, and only then count
// allocations over further frames.
constexpr int kFighters = 70;
constexpr float kFrame = 1.0f / 60;

// Walks its object around a circle, as a fighter chasing about.
class Walker : public eng::Behaviour {
    ENG_TYPE(Walker, eng::Behaviour)
public:
    glm::vec3 centre{0};
    float angle = 0;
    void Update() override {
        // At 0.5 radians a second on a circle of radius 4, a fighter walks 2 units a second.
        angle += 0.5f * eng::Time::deltaTime();
        glm::vec3 p = centre + glm::vec3(std::cos(angle), 0, std::sin(angle)) * 4.0f;
        // The facing is the derivative of the position on the circle, so the fighter looks where
        // it is going.
        transform()->SetPositionAndRotation(p, eng::LookRotation({-std::sin(angle), 0, std::cos(angle)}));
    }
};

// Position is relative to the parent, and the returned transform serves as the parent of the next
// joint. Each part is also added to the list whose matrices are read every frame.
eng::Transform* Part(const char* name, eng::Transform* parent, glm::vec3 at, glm::vec3 size,
                     std::vector<eng::Transform*>& parts) {
    auto* go = eng::GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(at);
    auto* mesh = go->AddComponent<eng::PrimitiveMesh>();
    mesh->size = size;
    go->AddComponent<eng::MeshRenderer>();
    parts.push_back(go->transform());
    return go->transform();
}

struct Island {
    // The runtime is declared first, so it exists before the constructor creates objects and is
    // destroyed after the other members, which hold plain pointers into its world.
    eng::Runtime rt;
    eng::Camera* camera = nullptr;
    std::vector<eng::Transform*> parts;
    bool animated = false;

    Island() {
        eng::Log::SetEchoToStderr(false);
        rt.SetAssetsDir(ISLES_BENCH_DIR "/render/scene");
        auto* controller = eng::Resources::LoadAsset<eng::AnimatorController>("anim/BenchFighter");
        // A failed load is only recorded here. Construction carries on, and each benchmark must
        // check the flag before it measures.
        animated = controller != nullptr;
        auto* cam = eng::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 40, -70});
        cam->transform()->SetEulerAngles({30, 0, 0});
        camera = cam->AddComponent<eng::Camera>();
        for (int i = 0; i < kFighters; ++i) {
            auto* root = eng::GameObject::Create("Fighter");
            auto* walker = root->AddComponent<Walker>();
            // Ten to a row, 9 apart: fighter 23 is in column 3, row 2, so its centre is x = -18, z
            // = -12. Circles of radius 4 leave a gap of 1 between neighbours.
            walker->centre = {static_cast<float>(i % 10) * 9 - 45, 0, static_cast<float>(i / 10) * 9 - 30};
            // A different starting angle for each fighter keeps them out of step.
            walker->angle = static_cast<float>(i);
            eng::Transform* r = root->transform();
            eng::Transform* hips = Part("Hips", r, {0, 1, 0}, {0.5f, 0.3f, 0.3f}, parts);
            eng::Transform* spine = Part("Spine", hips, {0, 0.3f, 0}, {0.4f, 0.3f, 0.25f}, parts);
            eng::Transform* chest = Part("Chest", spine, {0, 0.3f, 0}, {0.6f, 0.35f, 0.3f}, parts);
            eng::Transform* neck = Part("Neck", chest, {0, 0.3f, 0}, {0.15f, 0.1f, 0.15f}, parts);
            Part("Head", neck, {0, 0.2f, 0}, {0.3f, 0.3f, 0.3f}, parts);
            // Each side adds five parts to the five of the trunk and head, which makes fifteen;
            // the sign of side mirrors the x offsets.
            for (float side : {-1.0f, 1.0f}) {
                bool left = side < 0;
                eng::Transform* shoulder = Part(left ? "ShoulderL" : "ShoulderR", chest,
                                                {0.35f * side, 0.15f, 0}, {0.15f, 0.15f, 0.15f}, parts);
                eng::Transform* arm =
                    Part(left ? "ArmL" : "ArmR", shoulder, {0, -0.3f, 0}, {0.12f, 0.4f, 0.12f}, parts);
                Part(left ? "HandL" : "HandR", arm, {0, -0.3f, 0}, {0.1f, 0.1f, 0.1f}, parts);
                eng::Transform* leg = Part(left ? "LegL" : "LegR", hips, {0.15f * side, -0.2f, 0},
                                           {0.15f, 0.45f, 0.15f}, parts);
                Part(left ? "ShinL" : "ShinR", leg, {0, -0.45f, 0}, {0.12f, 0.4f, 0.12f}, parts);
            }
            root->AddComponent<eng::Animator>()->SetRuntimeAnimatorController(controller);
        }
        rt.RunFrames(10, kFrame);
    }
};

void BM_FightersAnimateAndPlace(benchmark::State& state) {
    Island island;
    if (!island.animated) {
        state.SkipWithError("the fighters' controller did not load");
        return;
    }
    // Warm-up, timing and allocation counting share this one lambda, so all three run the same
    // work.
    auto frame = [&] { bench::StepAndPlace(island.rt, island.parts, kFrame); };
    for (int i = 0; i < 60; ++i) frame();
    for (auto _ : state) frame();
    state.counters["parts"] = static_cast<double>(island.parts.size());
    state.counters["allocsPerFrame"] = bench::AllocationsPerFrame(120, frame);
}
BENCHMARK(BM_FightersAnimateAndPlace)->Unit(benchmark::kMicrosecond);

void BM_FightersFrameWithDrawLists(benchmark::State& state) {
    Island island;
    if (!island.animated) {
        state.SkipWithError("the fighters' controller did not load");
        return;
    }
    // The plan lives outside the lambda and is passed to every build, so the frames do not each
    // construct a new one.
    eng::FramePlan plan;
    auto frame = [&] {
        // The step comes first so that the lists are built from this frame's poses, not the last
        // one's.
        island.rt.Step(kFrame);
        eng::FrameBuilder::Build(*island.camera, false, plan);
        benchmark::DoNotOptimize(plan.opaque.data());
    };
    for (int i = 0; i < 60; ++i) frame();
    for (auto _ : state) frame();
    // This is the size of the last timed frame's list, not an average.
    state.counters["opaque"] = static_cast<double>(plan.opaque.size());
    state.counters["allocsPerFrame"] = bench::AllocationsPerFrame(120, frame);
}
BENCHMARK(BM_FightersFrameWithDrawLists)->Unit(benchmark::kMicrosecond);

}  // namespace
