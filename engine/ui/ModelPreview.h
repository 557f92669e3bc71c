// A panel that shows a copy of a 3D model (the character in the wardrobe):
// keeps at most one copy under its anchor, on a layer only the preview camera
// draws, and turns it about y as the pointer drags across the panel. The
// renderer draws the camera into the panel's image.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RawImage.h"

namespace eng {

class ModelPreview final : public Behaviour, public PointerDownHandler, public DragHandler {
    ENG_TYPE(ModelPreview, Behaviour)
public:
    template <class V>
    void Visit(V& v) {
        Behaviour::Visit(v);
        v("viewAnchor", viewAnchor);
        v("previewCamera", previewCamera);
        v("target", target);
        v("previewLayer", previewLayer);
        v("degreesPerPixel", degreesPerPixel);
    }

    // Replaces the copy with a deep copy of `source` under the anchor; null clears it.
    GameObject* ShowCopyOf(GameObject* source);
    GameObject* copy() const { return shown.Get(); }
    void Clear();

    // Listed while enabled, so the renderer connects previews without a search.
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

    Ref<Transform> viewAnchor;
    // The camera that draws the copy into the target image.
    Ref<Component> previewCamera;
    Ref<RawImage> target;
    int previewLayer = 0;
    // Heading change per pixel of drag; dragging right turns the heading down.
    float degreesPerPixel = 1;

private:
    Ref<GameObject> shown;
    float downX = 0;
    float headingAtDown = 0;
};

}  // namespace eng
