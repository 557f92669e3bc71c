// The instantiated extra parts of one skin, on the root of the skin's parts
// template; the character's skin puts them on the body's attachment points.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"
#include "engine/render/Material.h"
#include "game/entities/Entity.h"
#include "game/items/SkinModel.h"

class Skin : public eng::Behaviour {
    ENG_TYPE(Skin, eng::Behaviour)
public:
    eng::Ref<Entity> entity;
    std::string skinName;
    std::vector<eng::Ref<SkinModel>> models;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("entity", entity);
        v("skinName", skinName);
        v("models", models);
    }

    // Each part onto the owner's point for its position, at the point's origin.
    void Equip();
    // Destroys every part, then the skin's own object.
    void UnEquip();
    // Every part shows `freezeMat`; UnFree gives each its own material back.
    void Free(eng::Material* freezeMat);
    void UnFree();
};
