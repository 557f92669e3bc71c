// On the stretching fist's trigger child: hands every collider the trigger
// touches to the fist, which hits each fighter once per punch (so a fighter
// still inside when a new punch starts is hit again by it).
#pragma once

#include "engine/core/Component.h"
#include "game/skills/fruits/RubberSkillHand.h"

class RubberAAGetTrigger : public eng::Behaviour {
    ENG_TYPE(RubberAAGetTrigger, eng::Behaviour)
public:
    eng::Ref<RubberSkillHand> rubberAutoAttackHand;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("rubberAutoAttackHand", rubberAutoAttackHand);
    }

    void OnTriggerEnter(eng::Collider* other) override;
    void OnTriggerStay(eng::Collider* other) override;
};
