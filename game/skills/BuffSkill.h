// A status-effect skill with an effect object it can put on a fighter; the
// scene wires SpawnEffect where it wants one.
#pragma once

#include "game/skills/BuffSkillEffect.h"
#include "game/skills/StatusEffectSkill.h"

class BuffSkill : public StatusEffectSkill {
    ENG_TYPE(BuffSkill, StatusEffectSkill)
public:
    eng::Ref<BuffSkillEffect> effect;

    template <class V>
    void Visit(V& v) {
        StatusEffectSkill::Visit(v);
        v("effect", effect);
    }

    // A new (not pooled) copy of the data's effect object at spawnTarget, told
    // both fighters and this skill's object name; nothing without `effect`.
    void SpawnEffect(Entity* caster, Entity* spawnTarget);
};
