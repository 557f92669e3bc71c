// Seventy of the game's own fighters, built by the character kit from the
// humanoid body plan and playing the sword controller's keyframed clips: each
// runs about, stops, and swings every few seconds, so clip sampling, events
// and pose blends all take part. One iteration is one frame: the step and every
// part's world matrix read, as drawing does. Allocations per frame in the
// steady state should read 0.
#include <benchmark/benchmark.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/PlacedFrame.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/kit/Body.h"

namespace {

constexpr int kFighters = 70;
constexpr float kFrame = 1.0f / 60;

// Runs around a circle for a while, then stands and swings, over and over.
class Skirmisher : public eng::Behaviour {
    ENG_TYPE(Skirmisher, eng::Behaviour)
public:
    eng::Animator* animator = nullptr;
    glm::vec3 centre{0};
    float angle = 0;
    float clock = 0;
    void Update() override {
        const float dt = eng::Time::deltaTime();
        clock = std::fmod(clock + dt, 4.0f);
        const bool running = clock < 2.5f;
        if (running) {
            angle += 0.8f * dt;
            glm::vec3 p = centre + glm::vec3(std::cos(angle), 0, std::sin(angle)) * 4.0f;
            transform()->SetPositionAndRotation(p, eng::LookRotation({-std::sin(angle), 0, std::cos(angle)}));
        }
        animator->SetFloat("Speed", running ? 1.0f : 0.0f);
        animator->SetBool("Casting", clock >= 2.6f && clock < 3.5f);
    }
};

struct Island {
    eng::Runtime rt;
    std::vector<eng::Transform*> parts;
    bool loaded = false;

    Island() {
        eng::Log::SetEchoToStderr(false);
        rt.SetAssetsDir(ISLES_BENCH_DIR "/../assets");
        auto* plan = eng::Resources::LoadAsset<eng::BodyPlan>("anim/bodies/Humanoid");
        auto* controller =
            eng::Resources::LoadAsset<eng::AnimatorController>("anim/controllers/Humanoid.Sword");
        loaded = plan != nullptr && controller != nullptr;
        if (!loaded) return;
        std::vector<eng::Body*> bodies;
        for (int i = 0; i < kFighters; ++i) {
            eng::Body* body = eng::Body::Create(plan, nullptr, "Fighter", {}, controller);
            auto* walker = body->gameObject()->AddComponent<Skirmisher>();
            walker->animator = body->gameObject()->GetComponent<eng::Animator>();
            walker->animator->SetBool("Grounded", true);
            walker->animator->SetInteger("SkillId", 0);  // the normal attack
            walker->centre = {static_cast<float>(i % 10) * 9 - 45, 0, static_cast<float>(i / 10) * 9 - 30};
            walker->angle = static_cast<float>(i);
            walker->clock = static_cast<float>(i % 16) * 0.25f;
            bodies.push_back(body);
        }
        rt.RunFrames(10, kFrame);
        for (eng::Body* body : bodies)
            for (eng::MeshRenderer* r : body->Renderers()) parts.push_back(r->transform());
    }
};

void BM_KitFightersAnimateAndPlace(benchmark::State& state) {
    Island island;
    if (!island.loaded) {
        state.SkipWithError("the body plan or the controller did not load");
        return;
    }
    auto frame = [&] { bench::StepAndPlace(island.rt, island.parts, kFrame); };
    for (int i = 0; i < 300; ++i) frame();  // every fighter has run, stopped and swung
    for (auto _ : state) frame();
    state.counters["parts"] = static_cast<double>(island.parts.size());
    state.counters["allocsPerFrame"] = bench::AllocationsPerFrame(480, frame);
    // Run, Idle and Attack should all show: the clips and the blends between them are measured.
    std::set<std::string> states;
    for (int i = 0; i < 240; ++i) {
        frame();
        for (auto* a : eng::FindObjectsOfType<eng::Animator>()) states.insert(a->GetCurrentStateInfo(0).name);
    }
    state.counters["states"] = static_cast<double>(states.size());
}
BENCHMARK(BM_KitFightersAnimateAndPlace)->Unit(benchmark::kMicrosecond);

}  // namespace
