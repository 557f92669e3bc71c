// A damage skill that hits several times in one cast, one turn per frame at
// most, on a schedule from the release on: the fighting styles' barrage and
// break dance, the sword combos and whirls. Each kind says what a turn hits
// and how the turns are spaced; this base keeps the schedule, the effect
// taken at the release, and the timer that ends the cast animation early.
#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/pool/SpawnHandle.h"
#include "engine/tween/TweenHandle.h"
#include "game/skills/DamageSkill.h"

class TurnSkill : public DamageSkill {
    ENG_TYPE(TurnSkill, DamageSkill)
public:
    // Optional; taken from the effect pool at the caster at the release.
    eng::Ref<eng::GameObject> effectTemplate;
    int32_t numOfAttackTurn = 3;
    // Seconds between turns: scene data for the combos, worked out at each
    // cast start for the others.
    float durationBetweenTurn = 0;
    int32_t attackedTurn = 0;
    // Frame-clock seconds of the next turn and of the cast start.
    double nextAttackTime = 0;
    double startCastTime = 0;
    // Seconds after the cast start of the last turn.
    float lastAttackTime = 0;
    // The release effect of the cast under way.
    eng::SpawnHandle effect;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("effectTemplate", effectTemplate);
        v("numOfAttackTurn", numOfAttackTurn);
        v("durationBetweenTurn", durationBetweenTurn);
    }

    // The first turn falls with the release, releaseDamageTime after the start.
    void OnCastingStarted() override;
    void OnUpdateCasting() override;
    // The cast sound, and effectTemplate at the caster until the cast ends.
    void StartReleaseDamage() override;
    void OnFinishCast() override;
    void OnCancelCast(bool noCooldown) override;

    // One turn's hit.
    virtual void ApplyDamage() = 0;

protected:
    // Spaces the turns evenly from the release to `tail` seconds before the
    // end of the cast (one turn: only the one at the release).
    void SpreadTurns(float tail);
    // Sets the caster's "Casting" false after `seconds` (the tween library's
    // unscaled delayed call), so the animation ends before the cast. It acts
    // only while this very cast runs: a cancelled cast's timer must not cut
    // short the caster's next cast.
    eng::TweenHandle CastingOffAfter(float seconds);
    // This cast (counted from its start) is still the caster's cast in progress.
    bool IsCasting(uint32_t cast) const;
    uint32_t castSerial() const { return serial; }
    // effectTemplate at the caster, kept in `effect`.
    void SpawnReleaseEffect();
    // `effect` back to the pool when it is still out, and forgotten.
    void ReturnReleaseEffect();

private:
    uint32_t serial = 0;
};
