/*
 * Keeps a copy of a model under the anchor and turns it with the pointer's sideways travel.
 * ShowCopyOf clears the old copy before making the next, and a null source only clears. A press
 * records the start and a drag works from that record, so the press has to come first.
 */
#include "engine/ui/ModelPreview.h"

#include "engine/core/ComponentList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace eng {

void ModelPreview::OnEnable() {
    ComponentList<ModelPreview>::Get().Add(this);
}

void ModelPreview::OnDisable() {
    // The world going away drops its lists whole.
    if (Runtime::Current().tearingDown) return;
    ComponentList<ModelPreview>::Get().Remove(this);
}

namespace {

// A layer is set object by object, so the whole tree below has to be walked.
void SetLayerTree(GameObject* go, int layer) {
    go->SetLayer(layer);
    for (Transform* child : go->transform()->Children()) SetLayerTree(child->gameObject(), layer);
}

}  // namespace

void ModelPreview::Clear() {
    if (GameObject* old = shown.Get()) DestroyImmediate(old);
    shown = nullptr;
}

GameObject* ModelPreview::ShowCopyOf(GameObject* source) {
    Clear();
    if (source == nullptr) return nullptr;
    Transform* anchor = viewAnchor ? viewAnchor.Get() : transform();
    GameObject* copy = Instantiate(source, anchor, false);
    copy->transform()->SetLocalPosition({0, 0, 0});
    SetLayerTree(copy, previewLayer);
    shown = copy;
    return copy;
}

void ModelPreview::OnPointerDown(const PointerEventData& e) {
    GameObject* c = shown.Get();
    if (c == nullptr) return;
    downX = e.position.x;
    headingAtDown = c->transform()->localEulerAngles().y;
}

void ModelPreview::OnDrag(const PointerEventData& e) {
    GameObject* c = shown.Get();
    if (c == nullptr) return;
    glm::vec3 angles = c->transform()->localEulerAngles();
    // Worked out from the press, not added up event by event: heading 90 and 30 pixels to the
    // right at 1 degree per pixel give 60.
    angles.y = headingAtDown + (downX - e.position.x) * degreesPerPixel;
    c->transform()->SetLocalEulerAngles(angles);
}

}  // namespace eng
