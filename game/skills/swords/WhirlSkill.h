// A sword whirl: from the release the caster spins on the spot,
// numOfRotations full turns until the end of the cast, and hits everyone
// around it at evenly spaced turns, the last a quarter second before the
// end, when "Casting" drops so the animation ends with the spin. The shark
// saw's execution and the dual katana's tornado are whirls.
#pragma once

#include "engine/tween/TweenHandle.h"
#include "game/skills/TurnSkill.h"

class WhirlSkill : public TurnSkill {
    ENG_TYPE(WhirlSkill, TurnSkill)
public:
    int32_t numOfRotations = 8;
    // The "Casting" reset and the spin of the cast under way.
    eng::TweenHandle delay;
    eng::TweenHandle rotation;

    template <class V>
    void Visit(V& v) {
        TurnSkill::Visit(v);
        v("numOfRotations", numOfRotations);
    }

    void OnCastingStarted() override;
    // The cast sound, the whirl effect, and the spin.
    void StartReleaseDamage() override;
    // Every collider within cast range takes percentDamage / numOfAttackTurn.
    void ApplyDamage() override;
};
