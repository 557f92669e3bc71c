// A picture for images: a pixel rectangle of a texture with a pivot, pixels
// per unit and the borders a sliced image keeps unstretched. Loaded as an
// asset, made by an atlas, or made at run time from a decoded texture.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Serialize.h"
#include "engine/ui/Rect.h"

namespace eng {

class Sprite final : public Asset {
    ENG_TYPE(Sprite, Asset)
public:
    template <class V>
    void Visit(V& v) {
        v("name", spriteName);
        v("texture", texturePath);
        v("rect", pixelRect);
        v("pivot", pivot);
        v("pixelsPerUnit", pixelsPerUnit);
        v("border", border);
    }

    // A sprite over a texture object the renderer knows, owned by the world.
    static Sprite* Create(Object* texture, Rect rect, glm::vec2 pivot, float pixelsPerUnit);

    const std::string& name() const { return spriteName; }
    Rect rect() const { return {pixelRect.x, pixelRect.y, pixelRect.z, pixelRect.w}; }
    Object* texture() const { return textureObject.Get(); }

    std::string spriteName;
    std::string texturePath;
    glm::vec4 pixelRect{0, 0, 0, 0};  // x, y, width, height in texture pixels
    glm::vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    glm::vec4 border{0};  // left, bottom, right, top in pixels
    Ref<Object> textureObject;
};

}  // namespace eng
