// The dark power's black spiral: a spiral three units above the caster's
// target that pulls the foes near it up toward itself, then bursts once with
// the skill's whole damage. Without a target it is not cast; a pull interval
// that is not positive is refused when the skill loads.
#pragma once

#include "engine/core/GameObject.h"
#include "game/services/SoundManager.h"
#include "game/skills/DamageSkill.h"

class DarkBlackSpiralSkill : public DamageSkill {
    ENG_TYPE(DarkBlackSpiralSkill, DamageSkill)
public:
    float suckPerTime = 0.5f;
    float suckAllTime = 2;
    float suckSpeed = 4;
    float suckRange = 4;
    eng::Ref<eng::GameObject> suckTemplate;
    SoundManager::Clip suckAudio;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("suckPerTime", suckPerTime);
        v("suckAllTime", suckAllTime);
        v("suckSpeed", suckSpeed);
        v("suckRange", suckRange);
        v("suckTemplate", suckTemplate);
        v("suckAudio", suckAudio);
    }
    void OnFieldsRead();

    void StartReleaseDamage() override;
};
