// Gives the image on its own object a picture of a sprite atlas, by name,
// when the object starts.
#pragma once

#include <string>

#include "engine/core/Runtime.h"
#include "engine/ui/SpriteAtlas.h"

class SpriteFromAtlas : public eng::Behaviour {
    ENG_TYPE(SpriteFromAtlas, eng::Behaviour)
public:
    eng::Ref<eng::SpriteAtlas> atlas;
    std::string spriteName;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("atlas", atlas);
        v("spriteName", spriteName);
    }

    void Start() override;
};
