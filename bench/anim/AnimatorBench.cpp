// Keyframed clips on a crowd: 70 fighters of 15 rigid parts each, every part
// turned by a clip track (the hips also moved), playing a run that loops and,
// on a share of them, blending between two clips. Reports the frame's cost
// and the heap allocations made per frame while they play (0 expected).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

using bench::allocations;

namespace {

// The figures work out at 70 x 15 = 1050 animated parts, the number Report gives as "parts".
constexpr int kFighters = 70;
constexpr int kParts = 15;
// Parent of each part (-1: the model), a humanoid's tree.
constexpr int kParent[kParts] = {-1, 0, 1, 2, 2, 4, 5, 2, 7, 8, 0, 10, 11, 0, 13};

// Builds five evenly spaced keys whose values swing between plus and minus `amount`. With length
// 0.6 and amount 40 the keys fall at 0, 0.15, 0.3, 0.45 and 0.6, with x at 40, -40, 40, -40, 40
// and y at 0.3 of that. The first and last keys are equal, so a looping clip wraps without a jump.
eng::ClipTrack Track(int part, eng::ClipProperty property, float length, float amount) {
    eng::ClipTrack t;
    t.part = "P" + std::to_string(part);
    t.property = property;
    for (int k = 0; k <= 4; ++k) {
        eng::ClipKey key;
        key.time = length * static_cast<float>(k) / 4;
        const float s = (k % 2 == 0 ? 1.0f : -1.0f) * amount;
        key.value =
            property == eng::ClipProperty::Position ? glm::vec3(0, 0.04f * s, 0) : glm::vec3(s, 0.3f * s, 0);
        // Alternating the easing makes sampling go through two different curves within one track.
        key.easing = k % 2 == 0 ? eng::Ease::InOutSine : eng::Ease::OutQuad;
        t.keys.push_back(key);
    }
    return t;
}

// The caller owns the clip. Awake runs last, when the length, the loop flag and all 16 tracks are
// in place.
std::unique_ptr<eng::AnimationClip> Clip(float length, float amount) {
    auto clip = std::make_unique<eng::AnimationClip>();
    clip->length = length;
    clip->loop = true;
    for (int p = 0; p < kParts; ++p)
        clip->tracks.push_back(Track(p, eng::ClipProperty::Rotation, length, amount));
    // The amount is 1 whatever the clip's own, so the hips move 0.04 up and down in both clips.
    clip->tracks.push_back(Track(0, eng::ClipProperty::Position, length, 1));
    clip->Awake();
    return clip;
}

struct Crowd {
    Crowd();
    // A fifth of the crowd turns between running and standing every half second, so blends run too.
    void Turn(long long frame) {
        // Frame 0 passes this test too, so the 14 fighters picked below are sent towards Idle at
        // once, back to Run at frame 30, and so on.
        if (frame % 30 != 0) return;
        for (int f = 0; f < kFighters; f += 5)
            animators[static_cast<size_t>(f)]->SetFloat("Speed", (frame / 30) % 2 == 0 ? 0.0f : 1.0f);
    }

    eng::Runtime rt;
    // The controller's states are given bare pointers to these clips, so both must live as long as
    // anything plays them.
    std::unique_ptr<eng::AnimationClip> run, idle;
    eng::Avatar avatar;
    eng::AnimatorController controller;
    // Borrowed pointers: the components belong to the game objects made in the constructor.
    std::vector<eng::Animator*> animators;
};

Crowd::Crowd() {
    eng::Log::SetEchoToStderr(false);
    run = Clip(0.6f, 40);
    idle = Clip(2.0f, 5);
    controller.parameters.push_back({"Speed", eng::AnimatorParameterType::Float, 0, 0, false});
    eng::AnimatorLayer layer;
    eng::AnimatorState runState;
    runState.name = "Run";
    runState.clip = run.get();
    eng::AnimatorState idleState;
    idleState.name = "Idle";
    idleState.clip = idle.get();
    layer.states = {idleState, runState};
    eng::AnimatorTransition toRun;
    toRun.from = "Idle";
    toRun.to = "Run";
    // The threshold lies midway between the 0 and 1 that Turn sets, so each change of Speed meets
    // exactly one transition's condition.
    toRun.conditions.push_back({"Speed", eng::AnimatorConditionMode::Greater, 0.5f});
    toRun.duration = 0.2f;
    // Copied from toRun, so both directions share the parameter, the threshold and the blend
    // duration; only the ends and the comparison differ.
    eng::AnimatorTransition toIdle = toRun;
    toIdle.from = "Run";
    toIdle.to = "Idle";
    toIdle.conditions[0].mode = eng::AnimatorConditionMode::Less;
    layer.transitions = {toRun, toIdle};
    controller.layers.push_back(layer);
    controller.Awake();
    for (int p = 0; p < kParts; ++p) {
        std::string path;
        // Walks from the part up to the root, putting each parent in front. Part 6 gives
        // "P0/P1/P2/P4/P5/P6", a path relative to the model that carries the Animator.
        for (int q = p; q >= 0; q = kParent[q])
            path = "P" + std::to_string(q) + (path.empty() ? "" : "/") + path;
        avatar.bones["P" + std::to_string(p)] = path;
    }

    for (int f = 0; f < kFighters; ++f) {
        auto* fighter = eng::GameObject::Create("Fighter");
        auto* model = eng::GameObject::Create("Model");
        model->transform()->SetParent(fighter->transform(), false);
        std::vector<eng::Transform*> parts;
        for (int p = 0; p < kParts; ++p) {
            auto* part = eng::GameObject::Create("P" + std::to_string(p))->transform();
            // Each entry of kParent is smaller than its own index, so the parent is already in
            // `parts`; a reordered table must keep this.
            part->SetParent(kParent[p] < 0 ? model->transform() : parts[static_cast<size_t>(kParent[p])],
                            false);
            part->SetLocalPosition({0, 0.2f, 0});
            parts.push_back(part);
        }
        auto* animator = model->AddComponent<eng::Animator>();
        // All fighters share one avatar and one controller, while Speed is set on each animator by
        // itself.
        animator->SetAvatar(&avatar);
        animator->SetRuntimeAnimatorController(&controller);
        animator->SetFloat("Speed", 1);
        // Rows of ten, 2 units apart: fighter 23 stands at x 6, z 4.
        fighter->transform()->SetPosition(
            {static_cast<float>(f % 10) * 2, 0, static_cast<float>(f / 10) * 2});
        animators.push_back(animator);
    }
    for (int i = 0; i < 120; ++i) rt.Step(1.0f / 60);  // every buffer at its size
}

// `before` must be read after the crowd is built, or its set-up allocations count as the frames'
// own. The max keeps the division valid when no frame ran.
void Report(benchmark::State& state, long long frames, long long before) {
    state.counters["allocs_per_frame"] = static_cast<double>(allocations.load() - before) /
                                         static_cast<double>(std::max<long long>(frames, 1));
    state.counters["parts"] = kFighters * kParts;
}

// The animators alone: clip sampling, blends and the parts' transforms.
void BM_SampleClips(benchmark::State& state) {
    Crowd crowd;
    long long frames = 0;
    const long long before = allocations.load();
    for (auto _ : state) {
        crowd.Turn(frames++);
        // Advancing the animators directly leaves the rest of the runtime's step out of the
        // timing.
        for (eng::Animator* a : crowd.animators) a->Advance(1.0f / 60);
    }
    Report(state, frames, before);
}
BENCHMARK(BM_SampleClips)->Unit(benchmark::kMicrosecond);

// A whole frame of the world holding the crowd.
void BM_AnimateFighters(benchmark::State& state) {
    Crowd crowd;
    long long frames = 0;
    const long long before = allocations.load();
    for (auto _ : state) {
        crowd.Turn(frames++);
        // Turn comes before the step, so a changed Speed is already set when this frame runs.
        crowd.rt.Step(1.0f / 60);
    }
    Report(state, frames, before);
}
BENCHMARK(BM_AnimateFighters)->Unit(benchmark::kMicrosecond);

}  // namespace
