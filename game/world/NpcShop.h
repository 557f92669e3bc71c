// The shop keeper: interacting opens the game manager's item shop panel. The
// player's walk to the shop ends here.
#pragma once

#include "game/world/Npc.h"

class NpcShop : public Npc {
    ENG_TYPE(NpcShop, Npc)
public:
    template <class V>
    void Visit(V& v) {
        Npc::Visit(v);
    }

    void Interact() override;
};
