// The ice power's surge: a ring of frost round the caster whose damage
// switches on `effectDelay` seconds after the release, hurting each foe in it
// (or walking in) once until it goes `lifeTime` seconds after the release.
// The switch is a routine of the skill, so a weapon put away first stops it.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/pool/SpawnHandle.h"
#include "game/skills/DamageSkill.h"

class IceSurgeSkill : public DamageSkill {
    ENG_TYPE(IceSurgeSkill, DamageSkill)
public:
    eng::Ref<eng::GameObject> iceEffect;
    // Seconds from the release until the surge goes back to the pool.
    float lifeTime = 2;
    // Seconds from the release until its damage is on.
    float effectDelay = 0.5f;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("iceEffect", iceEffect);
        v("lifeTime", lifeTime);
        v("effectDelay", effectDelay);
    }

    void StartReleaseDamage() override;

private:
    // Switches the damage of that spawn on after the delay, if it is still out.
    eng::Routine DelayReleaseDame(eng::SpawnHandle surge, float seconds);
};
