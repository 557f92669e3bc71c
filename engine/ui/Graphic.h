// Base of everything the UI draws (images, labels, the skeletal player): a
// colour, whether taps can land on it, and the hit test the event system
// runs. Drawing order is hierarchy order within a canvas.
#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"
#include "engine/ui/UiKey.h"
#include "engine/ui/ViewCamera.h"

namespace eng {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
    ENG_TYPE(Graphic, Behaviour)
public:
    template <class V>
    void Visit(V& v) {
        Behaviour::Visit(v);
        v("color", tint);
        v("raycastTarget", raycastTarget);
    }

    glm::vec4 color() const { return tint; }
    void SetColor(glm::vec4 c) { tint = c; }
    float alpha() const { return tint.w; }
    void SetAlpha(float a) { tint.w = a; }
    // The tint a button's colour states lay over the colour.
    glm::vec4 stateTint() const { return tintOver; }
    void SetStateTint(glm::vec4 c) { tintOver = c; }
    // Colour times state tint, with the alpha of the canvas groups above.
    glm::vec4 drawColor() const;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // True when a tap at `screen` lands on this graphic: inside its rectangle
    // and where the masks above let it be seen.
    virtual bool Raycast(glm::vec2 screen, const ViewCamera* camera) const;
    // Drawn only where the nearest mask above it is not.
    virtual bool DrawsOutsideMask() const { return false; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Adds the fields that can move or resize something (each class its own `Visit`).
    virtual void AddLayoutKey(UiKey& key) { Visit(key); }

    bool raycastTarget = true;

private:
    glm::vec4 tint{1, 1, 1, 1};
    glm::vec4 tintOver{1, 1, 1, 1};
};

}  // namespace eng
