// The chop power's fury: bombCount bombs fall at random points within the
// cast range around the weapon, their starts spread over furyTime; each blasts
// once, on its first contact with triggerLayer or at the end of its fall.
#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "game/skills/DamageSkill.h"

class ChopFury : public DamageSkill {
    ENG_TYPE(ChopFury, DamageSkill)
public:
    // A falling bomb; its first child carries its particles.
    eng::Ref<eng::GameObject> skyThunderTemplate;
    // The blast (an Explode).
    eng::Ref<eng::GameObject> bombExplode;
    float explodeRange = 2;
    float explodeDuration = 1;
    float furyTime = 1;
    int32_t bombCount = 6;
    // Sets the length of each fall: (the weapon's height + 20) / speed seconds.
    float speed = 20;
    bool isAoe = true;
    SoundManager::Clip callCanonAudio;
    // What sets a bomb off on contact.
    eng::LayerMask triggerLayer;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("skyThunderTemplate", skyThunderTemplate);
        v("bombExplode", bombExplode);
        v("explodeRange", explodeRange);
        v("explodeDuration", explodeDuration);
        v("furyTime", furyTime);
        v("bombCount", bombCount);
        v("speed", speed);
        v("isAoe", isAoe);
        v("callCanonAudio", callCanonAudio);
        v("triggerLayer", triggerLayer);
    }

    void StartReleaseDamage() override;
};
