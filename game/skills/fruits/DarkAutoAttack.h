// The dark power's normal attack: the cone strike, and a passive status effect
// that it keeps on its wielder (again after each revival) for as long as the
// weapon's model exists.
#pragma once

#include "engine/core/Event.h"
#include "game/entities/StatusEffectData.h"
#include "game/skills/swords/SwordNormalAttack.h"

class DarkAutoAttack : public SwordNormalAttack {
    ENG_TYPE(DarkAutoAttack, SwordNormalAttack)
public:
    eng::Ref<StatusEffectData> statusEffect;

    template <class V>
    void Visit(V& v) {
        SwordNormalAttack::Visit(v);
        v("statusEffect", statusEffect);
    }

    void Start() override;
    void OnDestroy() override;

private:
    // Waits for the effect pool and for a caster, then puts the passive on
    // the caster and again at each of its revivals.
    eng::Routine AddEvent();
    void ApplyPassive();

    eng::Ref<Entity> passiveOn;
    eng::ListenerId reviveListener = 0;
};
