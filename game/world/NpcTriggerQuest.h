// A further trigger volume under a quest giver: at start it finds the giver
// on its parent and makes its own sphere a trigger of `triggerRange`.
// Nothing reacts to the volume yet.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"
#include "game/world/NpcQuest.h"

class NpcTriggerQuest : public eng::Behaviour {
    ENG_TYPE(NpcTriggerQuest, eng::Behaviour)
public:
    eng::Ref<NpcQuest> npcQuest;
    float triggerRange = 4;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("triggerRange", triggerRange);
    }

    void Start() override;
};
