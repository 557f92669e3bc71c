/*
 * Makes a sprite at run time around an existing texture object, leaving name, texture path and
 * border at their defaults, and hands its ownership to the UI system.
 */
#include "engine/ui/Sprite.h"

#include <memory>

#include "engine/ui/UiSystem.h"

namespace eng {

Sprite* Sprite::Create(Object* texture, Rect rect, glm::vec2 pivot, float pixelsPerUnit) {
    auto sprite = std::make_unique<Sprite>();
    sprite->textureObject = texture;
    sprite->pixelRect = {rect.x, rect.y, rect.width, rect.height};
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit;
    return static_cast<Sprite*>(UiSystem::Get().Own(std::move(sprite)));
}

}  // namespace eng
