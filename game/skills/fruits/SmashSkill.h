// The rubber power's smash: a limb stretched straight up from the left foot,
// then swung down through the foot into the ground, where the blast falls on
// every enemy within explodeRange. The blast keeps its moment whatever
// happens to the limb: a cancel takes the limb back at once and stops it,
// and the blast still comes when the slam would have ended.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/pool/SpawnHandle.h"
#include "engine/tween/TweenHandle.h"
#include "game/skills/DamageSkill.h"

class SmashSkill : public DamageSkill {
    ENG_TYPE(SmashSkill, DamageSkill)
public:
    // The limb: its length along its own Y axis.
    eng::Ref<eng::GameObject> handTemplate;
    eng::SpawnHandle catingHand;
    // Seconds of the stretch up, and of the slam.
    float holdTime = 0.3f;
    float returnTime = 0.2f;
    // Length at full stretch.
    float smashHeight = 5;
    // The blast (an Explode).
    eng::Ref<eng::GameObject> explode;
    float explodeDuration = 1;
    float explodeRange = 3;
    // Poses the limb and, at its end, sets the blast off.
    eng::TweenHandle smashTween;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("handTemplate", handTemplate);
        v("holdTime", holdTime);
        v("returnTime", returnTime);
        v("smashHeight", smashHeight);
        v("explode", explode);
        v("explodeDuration", explodeDuration);
        v("explodeRange", explodeRange);
    }

    void StartReleaseDamage() override;
    void OnCancelCast(bool noCooldown) override;

    // The limb's length `seconds` after the release: up to smashHeight, then
    // through the foot to one unit pointing down (the library's default ease).
    float LimbLength(float seconds) const;

private:
    void Blast(const glm::vec3& at);
};
