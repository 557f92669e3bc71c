// Per-world state of the UI: the screen it lays out for, the canvases, the
// layout pass (run before pointer events in the input phase and again before
// drawing), the drawing order, hit tests, the event system, the glyph
// metrics labels are laid out with, and the hooks other modules fill in.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GlyphSource.h"
#include "engine/ui/ViewCamera.h"

namespace eng {

class Button;
class Canvas;
class Graphic;
class RectTransform;

class UiSystem final : public Subsystem {
public:
    UiSystem();
    ~UiSystem() override;

    static UiSystem& Get() { return Runtime::Current().Get<UiSystem>(); }

    // Screen size in pixels; screen canvases follow it at the next pass.
    glm::vec2 screenSize() const { return screen; }
    void SetScreenSize(glm::vec2 pixels);

    // Brings every canvas up to date: screen fit, anchors, layout groups and fitters.
    void Rebuild();
    // Lays out the subtree at `root` at once.
    static void ForceRebuildLayoutImmediate(RectTransform* root);

    // Root canvases that are drawn, first drawn first.
    std::vector<Canvas*> RootCanvases() const;
    // Every graphic to draw, in drawing order.
    std::vector<Graphic*> DrawList() const;
    // Raycast targets under a screen point, topmost first.
    std::vector<RaycastResult> RaycastAll(glm::vec2 screen) const;

    EventSystem& events() { return eventSystem; }
    GlyphSource& glyphs() { return *glyphSource; }
    // Null puts back the fixed-advance metrics.
    void SetGlyphSource(std::shared_ptr<GlyphSource> source);

    // Keeps an object made at run time (a sprite of a decoded picture) for the world's life.
    Object* Own(std::unique_ptr<Object> object);

    // Hooks: a sound for every accepted button click; the main camera
    // world-space canvases fall back to; text input (the soft keyboard on
    // phones) wanted while an input field has the focus.
    std::function<void(Button&)> clickSound;
    std::function<const ViewCamera*()> mainCamera;
    std::function<void(bool wanted)> textInput;

    // ---- canvases register themselves ----
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);

private:
    static void LayoutSubtree(RectTransform* root);

    glm::vec2 screen{1280, 720};
    std::vector<Ref<Canvas>> canvases;  // registration order
    EventSystem eventSystem;
    std::shared_ptr<GlyphSource> glyphSource;
    std::vector<std::unique_ptr<Object>> owned;
    int inputHook = 0;
    int renderHook = 0;
};

}  // namespace eng
