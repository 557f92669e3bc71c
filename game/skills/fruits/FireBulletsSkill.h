// The flame power's volley: one homing fire bullet for each "SpawnBulletEvent"
// of the caster's cast animation, the first of every cast from the right hand
// and then from each hand in turn, the skill's damage shared evenly among the
// bullets, each carrying the burn through its blast. The events reach the
// skill through a FireBulletGetAnimEvent put on the caster's root at the first
// release and kept there.
#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "game/entities/StatusEffectData.h"
#include "game/skills/DamageSkill.h"

class FireBulletsSkill;

// The receiver of the caster's "SpawnBulletEvent"s.
class FireBulletGetAnimEvent : public eng::Behaviour {
    ENG_TYPE(FireBulletGetAnimEvent, eng::Behaviour)
public:
    eng::Ref<FireBulletsSkill> fireBulletsSkill;

    static void Operations(eng::OpTable<FireBulletGetAnimEvent>& ops) {
        ops("SpawnBulletEvent", &FireBulletGetAnimEvent::SpawnBulletEvent);
    }
    // One bullet of its skill, while that skill exists.
    void SpawnBulletEvent();
};

class FireBulletsSkill : public DamageSkill {
    ENG_TYPE(FireBulletsSkill, DamageSkill)
public:
    eng::Ref<eng::GameObject> chasingSkillTemplate;
    float speed = 10;
    // Seconds a bullet stays after its impact.
    float explodeDuration = 1;
    bool isAoe = true;
    eng::Ref<FireBulletGetAnimEvent> getAnimEvent;
    bool followTarget = true;
    // The next bullet leaves the right hand.
    bool check = true;
    // The receiver is on the caster.
    bool spawnEvent = false;
    bool targetToBody = false;
    float explodeRange = 0;
    // Bullets per cast, as many as the cast animation's events; at least 1.
    int32_t bulletCount = 4;
    eng::Ref<StatusEffectData> burnData;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("chasingSkillTemplate", chasingSkillTemplate);
        v("speed", speed);
        v("explodeDuration", explodeDuration);
        v("isAoe", isAoe);
        v("followTarget", followTarget);
        v("check", check);
        v("targetToBody", targetToBody);
        v("explodeRange", explodeRange);
        v("bulletCount", bulletCount);
        v("burnData", burnData);
    }
    // A bullet count below 1 is logged, naming the resource and the field;
    // such a skill fires nothing.
    void OnFieldsRead();

    void StartReleaseDamage() override;
    // One bullet at the caster's target; none when the caster is dead or has no target.
    void SpawnBullet();
};
