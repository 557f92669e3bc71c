/*
 * Turns the atlas's entries into sprites sharing one texture path and scale, then finds them by
 * linear search, so the first of duplicate names wins.
 */
#include "engine/ui/SpriteAtlas.h"

namespace eng {

void SpriteAtlas::Awake() {
    // Destroys the sprites of an earlier call, so pointers from GetSprite do not outlive another
    // Awake.
    sprites.clear();
    for (const Entry& e : entries) {
        auto s = std::make_unique<Sprite>();
        s->spriteName = e.name;
        s->texturePath = texturePath;
        s->pixelRect = e.rect;
        s->pivot = e.pivot;
        s->border = e.border;
        s->pixelsPerUnit = pixelsPerUnit;
        sprites.push_back(std::move(s));
    }
}

Sprite* SpriteAtlas::GetSprite(std::string_view name) const {
    for (const auto& s : sprites)
        if (s->name() == name) return s.get();
    return nullptr;
}

}  // namespace eng
