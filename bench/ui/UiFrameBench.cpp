// Cost of the UI each frame: the layout pass and pointer hit tests over a
// HUD-sized tree, the same frame with no input at all, a crowd's name plates
// (world canvases deep in moving fighters), and laying out a label of
// typical length.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

// `count` rows of a button with an icon and a label, in a vertical list.
void BuildPanel(int count) {
    auto* canvas = eng::GameObject::Create("Canvas")->AddComponent<eng::Canvas>();
    auto* list = eng::GameObject::Create("List");
    list->transform()->SetParent(canvas->transform(), false);
    eng::RectTransform::Of(list)->SetSizeDelta({600, 700});
    list->AddComponent<eng::VerticalLayoutGroup>()->spacing = 2;
    for (int i = 0; i < count; ++i) {
        auto* row = eng::GameObject::Create("Row");
        row->transform()->SetParent(list->transform(), false);
        eng::RectTransform::Of(row)->SetSizeDelta({600, 30});
        row->AddComponent<eng::Image>();
        row->AddComponent<eng::Button>();
        auto* text = eng::GameObject::Create("Text");
        text->transform()->SetParent(row->transform(), false);
        eng::RectTransform::Of(text)->SetSizeDelta({400, 30});
        text->AddComponent<eng::Label>()->SetText("Row <color=#EED13B>" + std::to_string(i) + "</color>");
    }
}

void BM_UiFrameWithHeldFinger(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    eng::Runtime rt;
    const int rows = static_cast<int>(state.range(0));
    BuildPanel(rows);
    eng::Input::Scripted().TouchDown(0, {640, 360});
    rt.Step(1.0f / 60);
    for (auto _ : state) rt.Step(1.0f / 60);
    // Nodes per row: the row and its label.
    state.SetItemsProcessed(state.iterations() * rows * 2);
}
BENCHMARK(BM_UiFrameWithHeldFinger)->Arg(100)->Unit(benchmark::kMicrosecond);

// 201 rows: a HUD of 402 graphics that nothing touches or changes.
void BM_UiFrameIdleHud(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    eng::Runtime rt;
    BuildPanel(201);
    rt.RunFrames(10, 1.0f / 60);
    for (auto _ : state) rt.Step(1.0f / 60);
    state.counters["allocsPerFrame"] = bench::AllocationsPerFrame(120, [&] { rt.Step(1.0f / 60); });
}
BENCHMARK(BM_UiFrameIdleHud)->Unit(benchmark::kMicrosecond);

// 80 fighters walking, each with a world canvas of a name plate four levels
// down its body (root, model, head, plate), over the idle HUD.
void BM_UiFrameWorldNamePlates(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    eng::Runtime rt;
    BuildPanel(20);
    std::vector<eng::Transform*> fighters;
    for (int i = 0; i < 80; ++i) {
        eng::Transform* at = eng::GameObject::Create("Fighter")->transform();
        fighters.push_back(at);
        for (const char* part : {"Model", "Head", "Plate"}) {
            auto* go = eng::GameObject::Create(part);
            go->transform()->SetParent(at, false);
            at = go->transform();
        }
        auto* plate = at->gameObject()->AddComponent<eng::Canvas>();
        plate->SetRenderMode(eng::RenderMode::WorldSpace);
        auto* name = eng::GameObject::Create("Name");
        name->transform()->SetParent(at, false);
        eng::RectTransform::Of(name)->SetSizeDelta({200, 40});
        name->AddComponent<eng::Label>()->SetText("Fighter " + std::to_string(i));
    }
    rt.RunFrames(10, 1.0f / 60);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < fighters.size(); ++i)
            fighters[i]->SetPosition({static_cast<float>(i), 0, static_cast<float>(frame % 100) * 0.01f});
        rt.Step(1.0f / 60);
    }
}
BENCHMARK(BM_UiFrameWorldNamePlates)->Unit(benchmark::kMicrosecond);

void BM_LabelLayout(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    eng::Runtime rt;
    auto* canvas = eng::GameObject::Create("Canvas")->AddComponent<eng::Canvas>();
    auto* go = eng::GameObject::Create("Label");
    go->transform()->SetParent(canvas->transform(), false);
    eng::RectTransform::Of(go)->SetSizeDelta({300, 200});
    auto* label = go->AddComponent<eng::Label>();
    const std::string a =
        "You got <color=#FADE3B>Kelvo Fruit</color> x3 and <size=120%>500</size> gold for the quest";
    const std::string b = a + ".";
    bool flip = false;
    for (auto _ : state) {
        label->SetText((flip = !flip) ? a : b);
        benchmark::DoNotOptimize(label->lineCount());
    }
}
BENCHMARK(BM_LabelLayout)->Unit(benchmark::kMicrosecond);

}  // namespace
