// The two fiery dragon heads that Dragon Breath's flames raise above the
// caster: a pooled object whose heads' animators play their attack once it
// is started; every frame while it is out, each head burns every fighter
// within 3 of it that it has not burnt yet, both heads sharing one list.
// When the heads' animation has played it flares and goes back to the pool
// 1.5 s later. DragonFlamesSkill spawns and starts it.
#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "game/entities/StatusEffectData.h"

class Entity;

class DragonFlamesObject : public eng::Behaviour {
    ENG_TYPE(DragonFlamesObject, eng::Behaviour)
public:
    // The heads whose reach is tested (the first two).
    std::vector<eng::Ref<eng::Transform>> dragonHead;
    // Their animators; the first one's state times the attack.
    std::vector<eng::Ref<eng::Animator>> dragonAnim;
    // Template of the burst shown on each fighter burnt.
    eng::Ref<eng::ParticleSystem> explodeEffect;
    // Played when the heads' animation ends.
    eng::Ref<eng::ParticleSystem> endEffect;
    // Handed over by the skill.
    eng::Ref<Entity> caster;
    float damage = 0;
    eng::LayerMask interactLayer = eng::LayerMask::Everything();
    eng::Ref<StatusEffectData> statusEffect;
    // Fighters this object has burnt.
    std::vector<eng::Ref<Entity>> triggerEntities;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("dragonHead", dragonHead);
        v("dragonAnim", dragonAnim);
        v("explodeEffect", explodeEffect);
        v("endEffect", endEffect);
    }

    void Update() override;
    // Sets the heads off: a fresh list, "TriggerDragon" on every animator,
    // and the end after the triggered state's speed times its length.
    void StartReleaseDamage();
    // One head's reach.
    void ReleaseDamage(eng::Transform* head);

private:
    eng::Routine EndAfter(float seconds);
};
