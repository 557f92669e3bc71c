// The sand power's desert funeral: the caster's target is stunned, lifted by
// a pillar of sand, caught in a blast of the skill's whole damage and
// dropped back (DesertFuneralObject). Without a target only the cast sound.
#pragma once

#include "engine/core/GameObject.h"
#include "game/services/SoundManager.h"
#include "game/skills/DamageSkill.h"

class DesertFuneralSkill : public DamageSkill {
    ENG_TYPE(DesertFuneralSkill, DamageSkill)
public:
    eng::Ref<eng::GameObject> desertFuneralTemplate;
    float stunTime = 2;
    float explodeRange = 3;
    SoundManager::Clip explodeAudio;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("desertFuneralTemplate", desertFuneralTemplate);
        v("stunTime", stunTime);
        v("explodeRange", explodeRange);
        v("explodeAudio", explodeAudio);
    }

    void StartReleaseDamage() override;
};
