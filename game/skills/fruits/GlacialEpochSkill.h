// The ice power's freezing blast: a pooled Explode left where the caster
// stands at the release, which hurts and may freeze everything around it
// `effectDelay` seconds later, when the skill's sound plays too. A blast
// that would go back to the pool before its delay ends is refused at load.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/skills/DamageSkill.h"

class GlacialEpochSkill : public DamageSkill {
    ENG_TYPE(GlacialEpochSkill, DamageSkill)
public:
    eng::Ref<eng::GameObject> explode;
    float explodeRange = 4;
    bool isAoe = true;
    // Seconds until the blast object goes back; not below effectDelay.
    float explodeDuration = 2;
    // Seconds from the release to the hits and the sound.
    float effectDelay = 0.5f;
    bool canFreeze = true;
    float freezeTime = 2;
    float freezeChange = 0.5f;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("explode", explode);
        v("explodeRange", explodeRange);
        v("isAoe", isAoe);
        v("explodeDuration", explodeDuration);
        v("effectDelay", effectDelay);
        v("canFreeze", canFreeze);
        v("freezeTime", freezeTime);
        v("freezeChange", freezeChange);
    }
    // An explodeDuration below effectDelay is logged, naming the resource and
    // the field; such a skill sets off nothing.
    void OnFieldsRead();

    void StartReleaseDamage() override;

private:
    eng::Routine SoundAfter(float seconds);
};
