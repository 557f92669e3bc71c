// The root of a UI tree: how it reaches the screen (overlay, through a camera,
// or as an object in the world), its drawing order among canvases, and the
// scale that keeps a layout made for a reference resolution the same on any
// screen. A canvas inside another only groups its children.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Serialize.h"
#include "engine/ui/ViewCamera.h"

namespace eng {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
ENG_ENUM(RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace)

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
ENG_ENUM(CanvasScaleMode, ConstantPixelSize, ScaleWithScreenSize)

class RectTransform;

class Canvas final : public Behaviour {
    ENG_TYPE(Canvas, Behaviour)
public:
    template <class V>
    void Visit(V& v) {
        Behaviour::Visit(v);
        v("renderMode", mode);
        v("worldCamera", worldCamera);
        v("planeDistance", planeDistance);
        v("sortingOrder", sortingOrder);
        v("scaleMode", scaleMode);
        v("scaleFactor", constantScale);
        v("referenceResolution", referenceResolution);
        v("matchWidthOrHeight", matchWidthOrHeight);
    }

    Canvas();

    // The canvas the node is drawn on: the nearest one at or above it.
    static Canvas* Of(const GameObject* go);

    RenderMode renderMode() const { return mode; }
    void SetRenderMode(RenderMode m) { mode = m; }
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Screen pixels per canvas unit (world canvases: as set).
    float scaleFactor() const;
    void SetScaleFactor(float s) { constantScale = s; }
    // The camera hit tests on this canvas go through: none for overlays and
    // for camera canvases without a camera; world canvases fall back to the
    // main camera.
    const ViewCamera* eventCamera() const;
    const ViewCamera* camera() const;

    // Fits a root screen canvas to the screen now.
    void Refresh();

    void Awake() override;
    void OnDestroy() override;

    Ref<Component> worldCamera;
    float planeDistance = 100;
    int sortingOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::ConstantPixelSize;
    glm::vec2 referenceResolution{800, 600};
    // 0 follows the width, 1 the height, between blends them on a log scale.
    float matchWidthOrHeight = 0;

private:
    RenderMode mode = RenderMode::ScreenSpaceOverlay;
    float constantScale = 1;
    // The canvas above this one, as found after the last re-parenting or new
    // canvas anywhere; looked up again then, or when it goes.
    mutable Ref<Canvas> above;
    mutable bool aboveFound = false;
    mutable bool aboveKnown = false;
    mutable uint64_t aboveParentChanges = 0;
    mutable uint64_t aboveCanvasesMade = 0;
    static inline uint64_t canvasesMade = 0;
};

}  // namespace eng
