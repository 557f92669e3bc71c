// Turns the links of a rich-text label on its own object into events: the
// link under the pointer (only while scene-joined listeners wait for it) and
// a click on a link. Used by the consent flow's privacy text.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerHandlers.h"

namespace Orvik::Utilities {

class TextLinkEventHandler : public eng::Behaviour, public eng::PointerClickHandler {
    ENG_TYPE_NAMED(TextLinkEventHandler, eng::Behaviour, "Orvik.Utilities.TextLinkEventHandler")

    // The link's id, its shown text and its index.
    eng::Event<std::string, std::string, int> onLinkSelection;
    eng::Event<std::string, std::string, int> onLinkClick;
    int m_selectedLink = -1;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("onLinkSelection", onLinkSelection);
        v("onLinkClick", onLinkClick);
    }

    void Awake() override;
    void LateUpdate() override;
    void OnPointerClick(const eng::PointerEventData& e) override;

private:
    enum class CameraSource { None, CanvasCamera, Main };
    const eng::ViewCamera* Camera() const;
    int LinkAt(glm::vec2 screen) const;

    eng::Ref<eng::Label> label;
    eng::Ref<eng::Canvas> canvas;
    CameraSource cameraSource = CameraSource::None;
};

}  // namespace Orvik::Utilities
