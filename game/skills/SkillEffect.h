// Base of the objects a skill attaches to a fighter: who it is on and who put it there.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"

class Entity;

class SkillEffect : public eng::Behaviour {
    ENG_TYPE(SkillEffect, eng::Behaviour)
public:
    eng::Ref<Entity> target;
    eng::Ref<Entity> caster;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("target", target);
        v("caster", caster);
    }
};
