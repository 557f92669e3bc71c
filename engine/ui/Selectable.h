// Base of the widgets a player works (buttons, toggles, sliders, input fields,
// dropdowns): the interactable switch, which the canvas groups above can
// override, and the colour states laid over the target graphic.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Serialize.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace eng {

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
ENG_ENUM(SelectionState, Normal, Highlighted, Pressed, Disabled)

struct ColorBlock {
    glm::vec4 normalColor{1, 1, 1, 1};
    glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    template <class V>
    void Visit(V& v) {
        v("normalColor", normalColor);
        v("highlightedColor", highlightedColor);
        v("pressedColor", pressedColor);
        v("disabledColor", disabledColor);
        v("colorMultiplier", colorMultiplier);
    }
};

class Selectable : public Behaviour,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
    ENG_TYPE(Selectable, Behaviour)
public:
    template <class V>
    void Visit(V& v) {
        Behaviour::Visit(v);
        v("interactable", isInteractable);
        v("targetGraphic", targetGraphic);
        v("colors", colors);
    }

    bool interactable() const { return isInteractable; }
    void SetInteractable(bool value);
    // Own switch, the canvas groups above, and active and enabled.
    bool IsInteractable() const;
    SelectionState currentState() const;

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    Ref<Graphic> targetGraphic;
    ColorBlock colors;

protected:
    bool isPointerDown() const { return pointerDown; }
    bool isPointerInside() const { return pointerInside; }
    // Lays the colour of the current state over the target graphic.
    void ApplyState();

private:
    bool isInteractable = true;
    bool pointerDown = false;
    bool pointerInside = false;
};

}  // namespace eng
