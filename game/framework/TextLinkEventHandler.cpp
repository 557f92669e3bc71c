/*
 * Finds the label link under the pointer and raises an event with its id, text and index. Awake
 * caches the label and decides where the camera comes from; the hover check in LateUpdate and the
 * click handler both hit-test through LinkAt with that camera. Hovering remembers the last link so
 * it is not reported every frame, while clicks do not touch that memory.
 */
#include "game/framework/TextLinkEventHandler.h"

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Orvik::Utilities {

void TextLinkEventHandler::Awake() {
    label = GetComponent<eng::Label>();
    canvas = eng::Canvas::Of(gameObject());
    if (!canvas) return;  // no canvas: the camera stays unset
    switch (canvas->renderMode()) {
        case eng::RenderMode::ScreenSpaceOverlay:
            cameraSource = CameraSource::None;
            break;
        case eng::RenderMode::ScreenSpaceCamera:
            cameraSource = CameraSource::CanvasCamera;
            break;
        case eng::RenderMode::WorldSpace:
            cameraSource = CameraSource::Main;
            break;
    }
}

// Only the kind of source is cached, and the camera itself is fetched on each call, so a replaced
// camera is picked up. Null is the normal answer for an overlay canvas.
const eng::ViewCamera* TextLinkEventHandler::Camera() const {
    switch (cameraSource) {
        case CameraSource::None:
            return nullptr;
        case CameraSource::CanvasCamera:
            return canvas ? canvas->camera() : nullptr;
        case CameraSource::Main: {
            auto& main = eng::UiSystem::Get().mainCamera;
            return main ? main() : nullptr;
        }
    }
    return nullptr;
}

int TextLinkEventHandler::LinkAt(glm::vec2 screen) const {
    return label ? label->FindIntersectingLink(screen, Camera()) : -1;
}

void TextLinkEventHandler::LateUpdate() {
    glm::vec2 pointer = eng::Input::mousePosition();
    eng::RectTransform* rect = label ? eng::RectTransform::Of(label->gameObject()) : nullptr;
    // A missing rectangle is tested before it is used, and a non-null one also proves that the
    // label exists for the code below.
    if (onLinkSelection.GetPersistentEventCount() == 0 || rect == nullptr ||
        !rect->ContainsScreenPoint(pointer, Camera())) {
        // Forgetting the link here lets it be reported again when the pointer comes back.
        m_selectedLink = -1;
        return;
    }
    int link = LinkAt(pointer);
    // Plain text between links does not clear the memory: moving from link 0 to text and back to
    // link 0 raises one event, while going on to link 1 raises another.
    if (link == -1 || link == m_selectedLink) return;
    m_selectedLink = link;
    eng::LinkInfo info = label->GetLink(link);
    onLinkSelection.Invoke(info.id, info.text, info.index);
}

void TextLinkEventHandler::OnPointerClick(const eng::PointerEventData& e) {
    int link = LinkAt(e.position);
    if (link == -1) return;
    eng::LinkInfo info = label->GetLink(link);
    onLinkClick.Invoke(info.id, info.text, info.index);
}

}  // namespace Orvik::Utilities
