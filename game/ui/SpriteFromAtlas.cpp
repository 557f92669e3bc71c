/*
 * Looks the named sprite up once, at start, and gives it to the image on the same object; when
 * either is missing it logs a warning and changes nothing.
 */
#include "game/ui/SpriteFromAtlas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

void SpriteFromAtlas::Start() {
    eng::Image* image = GetComponent<eng::Image>();
    const eng::SpriteAtlas* source = atlas.Get();
    // An unset atlas is reported as a sprite not found.
    eng::Sprite* sprite = source != nullptr ? source->GetSprite(spriteName) : nullptr;
    if (image == nullptr || sprite == nullptr) {
        eng::Log::Warning(
            gameObject()->name() + ": SpriteFromAtlas " +
            (image == nullptr ? std::string("has no image") : "finds no sprite \"" + spriteName + "\""));
        return;
    }
    image->sprite = sprite;
}
