#include "game/entities/ModelBase.h"

#include "engine/kit/Body.h"

namespace {

void Fill(eng::Ref<eng::Transform>& point, eng::Body* body, const char* anchor) {
    if (!point) point = body->Anchor(anchor);
}

}  // namespace

void ModelBase::Awake() {
    BindKit();
}

void ModelBase::BindKit() {
    eng::Body* body = GetComponent<eng::Body>();
    if (body == nullptr) return;
    body->Build();
    // The kit's anchors for the game's points: the hands hold the item in
    // use, the back holds a sword at rest and the hip the second one.
    Fill(rightHandWeapon, body, "RightHandItem");
    Fill(leftHandWeapon, body, "LeftHandItem");
    Fill(offRightWeapon, body, "BackHolster");
    Fill(offLeftWeapon, body, "HipHolster");
    Fill(hatTransfrom, body, "HatAnchor");
    Fill(coatTransfrom, body, "CoatAnchor");
    Fill(leftFootTransfrom, body, "LeftFootAnchor");
    Fill(rightFootTransfrom, body, "RightFootAnchor");
    if (anims.empty())
        if (auto* animator = GetComponent<eng::Animator>()) anims.emplace_back(animator);
    if (bodys.empty())
        for (eng::MeshRenderer* r : body->Renderers()) bodys.emplace_back(r);
    if (!animAvatar) animAvatar = body->plan.Get();
}
