// One model part of a worn item: where it sits in use and holstered, and its
// frozen look (the freeze material, or hidden when it is a particle effect).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"
#include "engine/render/Drawable.h"
#include "engine/render/Material.h"
#include "game/data/GameEnums.h"

class ItemModel : public eng::Behaviour {
    ENG_TYPE(ItemModel, eng::Behaviour)
public:
    EquipmentPosition usingPostion = EquipmentPosition::RIGHT_HAND;
    EquipmentPosition notUsePostion = EquipmentPosition::RIGHT_HAND;
    // The renderer's material at start, restored after a freeze.
    eng::Ref<eng::Material> defaultMat;
    // The model's first renderer, its own or a child's.
    eng::Ref<eng::Drawable> render;
    // A particle renderer: freezing hides the model instead of recolouring it.
    bool unFreezeable = false;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("usingPostion", usingPostion);
        v("notUsePostion", notUsePostion);
    }

    void Start() override;
    void FreezeIt(eng::Material* freezeMat);
    void UnFreeze();
    // A child of `node` at its origin, unturned, at unit scale.
    void SetPostition(eng::Transform* node);

private:
    // Found at start, or at the first freeze when that comes first.
    eng::Drawable* Renderer();
};
