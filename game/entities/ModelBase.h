// A body model: its attachment points for worn items, its animators, its
// renderers and its animation avatar. The equipment places worn items on
// its points and the skin swaps one body model for another. On a kit body
// the points left empty are taken from the body's anchors when it wakes.
#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/Avatar.h"
#include "engine/core/Component.h"
#include "engine/core/Serialize.h"
#include "engine/core/Transform.h"
#include "engine/render/Drawable.h"
#include "game/entities/AttachmentPoints.h"

class ModelBase : public eng::Behaviour, public AttachmentPoints {
    ENG_TYPE(ModelBase, eng::Behaviour)
public:
    std::vector<eng::Ref<eng::Animator>> anims;
    std::vector<eng::Ref<eng::Drawable>> bodys;
    eng::Ref<eng::Avatar> animAvatar;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        VisitPoints(v);
        v("anims", anims);
        v("bodys", bodys);
        v("animAvatar", animAvatar);
    }

    void Awake() override;
    // Fills the empty points, animators, renderers and avatar from a kit
    // body on the same object (building it first); nothing without one.
    void BindKit();
};
