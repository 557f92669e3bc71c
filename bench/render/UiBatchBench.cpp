// Cost of building the UI's draw list for a full HUD: a few hundred images
// (plain, sliced, filled rings) and labels with markup, two masked lists, as
// GlUiPass builds it every frame; glyphs come from the installed fonts.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Texture.h"
#include "engine/render/UiBatcher.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/FreeTypeGlyphs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiSystem.h"

namespace {

eng::GameObject* Node(eng::GameObject* parent, glm::vec2 pos, glm::vec2 size) {
    auto* go = eng::GameObject::Create("Node");
    go->transform()->SetParent(parent->transform(), false);
    auto* r = eng::RectTransform::Of(go);
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(pos);
    return go;
}

// `slots` HUD slots, each a sliced frame, an icon, a cooldown ring and a
// label, half of them in two masked scroll lists.
void BuildHud(int slots) {
    auto* canvas = eng::GameObject::Create("Hud")->AddComponent<eng::Canvas>();
    auto pixels = std::make_shared<eng::RgbaImage>();
    pixels->width = pixels->height = 64;
    pixels->pixels.assign(64 * 64 * 4, 200);
    eng::Texture* texture = eng::Texture::Create(pixels);
    eng::Sprite* sprite = eng::Sprite::Create(texture, {0, 0, 64, 64}, {0.5f, 0.5f}, 100);
    sprite->border = {12, 12, 12, 12};
    auto* font = static_cast<eng::Font*>(eng::UiSystem::Get().Own(std::make_unique<eng::Font>()));
    font->family = "Noto Sans";

    eng::GameObject* lists[2];
    for (int i = 0; i < 2; ++i) {
        lists[i] = Node(canvas->gameObject(), {i == 0 ? -400.0f : 400.0f, 0}, {300, 600});
        lists[i]->AddComponent<eng::Image>();
        lists[i]->AddComponent<eng::Mask>();
    }
    for (int i = 0; i < slots; ++i) {
        eng::GameObject* parent = i % 2 == 0 ? canvas->gameObject() : lists[(i / 2) % 2];
        glm::vec2 at(static_cast<float>((i * 37) % 1000) - 500, static_cast<float>((i * 53) % 600) - 300);
        auto* frame = Node(parent, at, {120, 60});
        auto* image = frame->AddComponent<eng::Image>();
        image->sprite = sprite;
        image->type = eng::ImageType::Sliced;
        auto* icon = Node(frame, {-30, 0}, {48, 48})->AddComponent<eng::Image>();
        icon->sprite = sprite;
        auto* ring = Node(frame, {-30, 0}, {48, 48})->AddComponent<eng::Image>();
        ring->type = eng::ImageType::Filled;
        ring->fillMethod = eng::FillMethod::Radial360;
        ring->SetFillAmount(0.1f + 0.8f * static_cast<float>(i % 10) / 10.0f);
        auto* label = Node(frame, {20, 0}, {80, 40})->AddComponent<eng::Label>();
        label->font = font;
        label->fontSize = 18;
        label->SetText("Lv.<color=#EED13B>" + std::to_string(i) + "</color> Gold");
    }
}

void BM_BuildHudDrawList(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    eng::Runtime rt;
    eng::UiSystem::Get().SetGlyphSource(std::make_shared<eng::FreeTypeGlyphs>());
    const int slots = static_cast<int>(state.range(0));
    BuildHud(slots);
    rt.Step(1.0f / 60);  // layout
    eng::GlyphAtlas atlas;
    eng::UiBatcher batcher(atlas);
    eng::UiDrawList list;
    batcher.Build(list);  // glyphs rasterised once, as after the first frame
    for (auto _ : state) {
        batcher.Build(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["graphics"] = static_cast<double>(list.graphics.size());
    state.counters["commands"] = static_cast<double>(list.commands.size());
    state.counters["vertices"] = static_cast<double>(list.vertices.size());
}
BENCHMARK(BM_BuildHudDrawList)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
