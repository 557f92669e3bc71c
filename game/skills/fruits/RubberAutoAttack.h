// The rubber power's normal attack: one stretching fist per "SpawnPunchEvent"
// of the caster's attack animation, right and left hands by turns across
// casts, each hit worth half the attack's damage. The events reach it through
// a receiver it puts on the caster's root at its first release.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/pool/SpawnHandle.h"
#include "engine/tween/TweenHandle.h"
#include "game/skills/DamageSkill.h"

class RubberAutoAttack : public DamageSkill {
    ENG_TYPE(RubberAutoAttack, DamageSkill)
public:
    // The fist (a RubberSkillHand).
    eng::Ref<eng::GameObject> handTemplate;
    // Seconds of the stretch, and again of the retraction.
    float punchTime = 0.15f;
    // Reach at full stretch.
    float punchRange = 3;
    // The hand of the next punch: false the right, true the left.
    bool check = false;
    // The receiver is on the caster.
    bool spawnEvent = false;
    // The fist spawned last, and its stretch.
    eng::SpawnHandle catingHand;
    eng::TweenHandle catween;
    SoundManager::Clip punchAudio;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("handTemplate", handTemplate);
        v("punchTime", punchTime);
        v("punchRange", punchRange);
        v("punchAudio", punchAudio);
    }

    void StartReleaseDamage() override;
    // Removes only the fist spawned last.
    void OnCancelCast(bool noCooldown) override;
    // Launches one fist.
    void SpawnPunch();
};

// Put on a rubber fighter's root, where its animator sends its events.
class RubberAAGetAnimEvent : public eng::Behaviour {
    ENG_TYPE(RubberAAGetAnimEvent, eng::Behaviour)
public:
    eng::Ref<RubberAutoAttack> rubberAA;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
    }
    static void Operations(eng::OpTable<RubberAAGetAnimEvent>& ops) {
        ops("SpawnPunchEvent", &RubberAAGetAnimEvent::SpawnPunchEvent);
    }

    void SpawnPunchEvent();
};
