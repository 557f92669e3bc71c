// One extra part of a skin: the attachment point it goes on, and its first
// renderer with the material it had, so a freeze can be undone.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"
#include "engine/render/Drawable.h"
#include "engine/render/Material.h"
#include "game/data/GameEnums.h"

class SkinModel : public eng::Behaviour {
    ENG_TYPE(SkinModel, eng::Behaviour)
public:
    EquipmentPosition usingPostion = EquipmentPosition::HAT;
    eng::Ref<eng::Drawable> render;
    eng::Ref<eng::Material> defaultMat;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("usingPostion", usingPostion);
    }

    void Start() override;
    // The first renderer of the part or its children, found once.
    eng::Drawable* Renderer();
};
