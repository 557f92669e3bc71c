// Clips the drawing and the hit tests of its children to its rectangle
// (a stencil in the renderer). Images that draw outside a mask invert it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"

namespace eng {

class Mask final : public Behaviour {
    ENG_TYPE(Mask, Behaviour)
public:
    template <class V>
    void Visit(V& v) {
        Behaviour::Visit(v);
        v("showMaskGraphic", showMaskGraphic);
    }

    // Whether the graphic on the mask's own object is drawn too.
    bool showMaskGraphic = true;
};

}  // namespace eng
