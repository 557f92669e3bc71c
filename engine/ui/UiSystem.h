// Per-world state of the UI: the screen it lays out for, the canvases, the
// layout pass (run before pointer events in the input phase and again before
// drawing, each time only when something that can move a node changed), the
// drawing order, hit tests, the event system, the glyph metrics labels are
// laid out with, and the hooks other modules fill in.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GlyphSource.h"
#include "engine/ui/UiKey.h"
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

    // Brings every canvas up to date: screen fit, anchors, layout groups and
    // fitters. The layout runs only when the UI changed since it last ran.
    void Rebuild();
    // Changes whenever anything that can move, resize, show or hide a UI node
    // changed: watched transforms, rectangles, the screen, and the layout
    // fields of canvases, graphics, layout groups and fitters.
    uint64_t ChangeKey();
    // Rectangle setters call this; the layout then runs again.
    static void NoteChange();
    // The state hit tests depend on: the last layout's key, and the world's
    // transforms too while a canvas is drawn in the world or a camera's view.
    uint64_t HitKey();
    // Lays out the subtree at `root` at once.
    static void ForceRebuildLayoutImmediate(RectTransform* root);

    // Root canvases that are drawn, first drawn first.
    std::vector<Canvas*> RootCanvases() const;
    // The same into a kept list, for per-frame callers.
    void RootCanvases(std::vector<Canvas*>& out) const;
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

    // ---- canvases register themselves, graphics and layout parts while enabled ----
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    using AddKeyFn = void (*)(Behaviour* part, UiKey& key);
    void AddKeyed(Behaviour* part, AddKeyFn add);
    void RemoveKeyed(Behaviour* part);

private:
    static void LayoutSubtree(RectTransform* root);

    glm::vec2 screen{1280, 720};
    std::vector<Ref<Canvas>> canvases;  // registration order
    struct Keyed {
        Behaviour* part;  // leaves in its OnDisable, so never dangles
        AddKeyFn add;
    };
    std::vector<Keyed> keyed;
    std::vector<Canvas*> rootScratch;
    uint64_t laidOutKey = 0;
    bool laidOut = false;
    EventSystem eventSystem;
    std::shared_ptr<GlyphSource> glyphSource;
    std::vector<std::unique_ptr<Object>> owned;
    int inputHook = 0;
    int renderHook = 0;
};

}  // namespace eng
