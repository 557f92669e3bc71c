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

class ModelBase : public eng::Behaviour {
    ENG_TYPE(ModelBase, eng::Behaviour)
public:
    eng::Ref<eng::Transform> leftHandWeapon;
    eng::Ref<eng::Transform> rightHandWeapon;
    eng::Ref<eng::Transform> offLeftWeapon;
    eng::Ref<eng::Transform> offRightWeapon;
    eng::Ref<eng::Transform> hatTransfrom;
    eng::Ref<eng::Transform> coatTransfrom;
    eng::Ref<eng::Transform> leftFootTransfrom;
    eng::Ref<eng::Transform> rightFootTransfrom;
    std::vector<eng::Ref<eng::Animator>> anims;
    std::vector<eng::Ref<eng::Drawable>> bodys;
    eng::Ref<eng::Avatar> animAvatar;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("leftHandWeapon", leftHandWeapon);
        v("rightHandWeapon", rightHandWeapon);
        v("offLeftWeapon", offLeftWeapon);
        v("offRightWeapon", offRightWeapon);
        v("hatTransfrom", hatTransfrom);
        v("coatTransfrom", coatTransfrom);
        v("leftFootTransfrom", leftFootTransfrom);
        v("rightFootTransfrom", rightFootTransfrom);
        v("anims", anims);
        v("bodys", bodys);
        v("animAvatar", animAvatar);
    }

    void Awake() override;
    // Fills the empty points, animators, renderers and avatar from a kit
    // body on the same object (building it first); nothing without one.
    void BindKit();
};
