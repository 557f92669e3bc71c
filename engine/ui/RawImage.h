// A texture drawn whole in a rectangle (an ad's icon and logo), with the
// part of the texture shown as a uv rectangle.
#pragma once

#include "engine/ui/Graphic.h"

namespace eng {

class RawImage final : public Graphic {
    ENG_TYPE(RawImage, Graphic)
public:
    template <class V>
    void Visit(V& v) {
        Graphic::Visit(v);
        v("uvRect", uvRect);
    }
    void AddLayoutKey(UiKey& key) override { Visit(key); }

    // The renderer's texture object; none draws the colour alone.
    Ref<Object> texture;
    glm::vec4 uvRect{0, 0, 1, 1};  // x, y, width, height in 0..1
};

}  // namespace eng
