// Draws the particle system on its own object inside the UI (a chest's
// sparks, a glow's motes): every live particle is a square of its size in
// canvas units, turned by its rotation and tinted by its colour times this
// graphic's, in the object's own plane (x right, y up; depth is ignored),
// showing `sprite` or a plain square without one. The particle system
// simulates as anywhere else; this only draws it, in hierarchy order.
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace eng {

class UiParticles final : public Graphic {
    ENG_TYPE(UiParticles, Graphic)
public:
    template <class V>
    void Visit(V& v) {
        Graphic::Visit(v);
        v("sprite", sprite);
    }

    Ref<Sprite> sprite;
};

}  // namespace eng
