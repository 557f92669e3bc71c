// The eight nodes of a body where worn items hang. A body model carries them
// and the equipment keeps a copy of those of the body in use.
#pragma once

#include "engine/core/Serialize.h"
#include "engine/core/Transform.h"

struct AttachmentPoints {
    eng::Ref<eng::Transform> leftHandWeapon;
    eng::Ref<eng::Transform> rightHandWeapon;
    eng::Ref<eng::Transform> offLeftWeapon;
    eng::Ref<eng::Transform> offRightWeapon;
    eng::Ref<eng::Transform> hatTransfrom;
    eng::Ref<eng::Transform> coatTransfrom;
    eng::Ref<eng::Transform> leftFootTransfrom;
    eng::Ref<eng::Transform> rightFootTransfrom;

    // The points as fields of the class that holds them.
    template <class V>
    void VisitPoints(V& v) {
        v("leftHandWeapon", leftHandWeapon);
        v("rightHandWeapon", rightHandWeapon);
        v("offLeftWeapon", offLeftWeapon);
        v("offRightWeapon", offRightWeapon);
        v("hatTransfrom", hatTransfrom);
        v("coatTransfrom", coatTransfrom);
        v("leftFootTransfrom", leftFootTransfrom);
        v("rightFootTransfrom", rightFootTransfrom);
    }
};
