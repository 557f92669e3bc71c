/*
 * Builds the objects that the simulated services' screens consist of. Root makes a top-level
 * canvas, Node hangs a RectTransform under a parent, and Box, Fill, Text and MakeButton build on
 * such nodes, so a screen is put together from the canvas down. Components go on the node's own
 * game object, and no state is kept here between calls.
 */
#include "engine/sdk/SdkUi.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace eng::sdk_ui {

GameObject* Root(const std::string& name, int order, bool scaled) {
    GameObject* go = GameObject::Create(name);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    canvas->sortingOrder = order;
    if (scaled) {
        canvas->scaleMode = CanvasScaleMode::ScaleWithScreenSize;
        canvas->referenceResolution = {1280, 720};
        // Matching fully on height makes the scale depend on the height alone: 1080 rows give 1080
        // / 720 = 1.5, however wide the screen is.
        canvas->matchWidthOrHeight = 1;
    }
    canvas->Refresh();
    DontDestroyOnLoad(go);
    return go;
}

RectTransform* Node(GameObject* parent, const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                    glm::vec2 offsetMin, glm::vec2 offsetMax) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    RectTransform* r = RectTransform::Of(go);
    r->SetAnchors(anchorMin, anchorMax);
    r->SetOffsetMin(offsetMin);
    r->SetOffsetMax(offsetMax);
    return r;
}

RectTransform* Box(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                   glm::vec2 size) {
    // Both anchors are the same point, so the anchored span is empty and the size delta is the
    // whole size.
    RectTransform* r = Node(parent, name, anchor, anchor);
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(position);
    return r;
}

Image* Fill(RectTransform* node, glm::vec4 color, bool takesTaps) {
    auto* image = node->gameObject()->AddComponent<Image>();
    image->SetColor(color);
    image->raycastTarget = takesTaps;
    return image;
}

Label* Text(RectTransform* node, const std::string& text, float size, glm::vec4 color, TextAnchor alignment) {
    auto* label = node->gameObject()->AddComponent<Label>();
    label->SetText(text);
    label->fontSize = size;
    label->SetColor(color);
    label->alignment = alignment;
    // A caption lies over its button's fill, so it leaves the taps to what is underneath.
    label->raycastTarget = false;
    return label;
}

Button* MakeButton(GameObject* parent, const std::string& name, const std::string& caption, glm::vec2 anchor,
                   glm::vec2 position, glm::vec2 size, glm::vec4 color, std::function<void()> onClick,
                   float captionSize) {
    RectTransform* node = Box(parent, name, anchor, position, size);
    // The fill takes taps by default, which gives the button an area to be hit on.
    Fill(node, color);
    auto* button = node->gameObject()->AddComponent<Button>();
    Text(Node(node->gameObject(), "Caption", {0, 0}, {1, 1}), caption, captionSize, kCard);
    button->onClick.AddListener(std::move(onClick));
    return button;
}

}  // namespace eng::sdk_ui
