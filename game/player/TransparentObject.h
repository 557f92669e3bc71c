// A piece of scenery that turns see-through while it stands between the
// camera and the player: its renderer's own materials and the see-through set
// the scene gives it. The player's PlayerTransparentation switches it.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"
#include "engine/render/Drawable.h"
#include "engine/render/Material.h"

class TransparentObject : public eng::Behaviour {
    ENG_TYPE(TransparentObject, eng::Behaviour)
public:
    eng::Ref<eng::Drawable> mesh;
    std::vector<eng::Ref<eng::Material>> solids;
    std::vector<eng::Ref<eng::Material>> transparents;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("transparents", transparents);
    }

    void Start() override;
    // Without a renderer or a see-through set the materials stay as they are.
    void MakeTransparent();
    void MakeSolid();
};
