// The shop keeper: interacting opens the game manager's item shop with its
// goods; walking out of its range closes the shop when it is open, however
// it was opened. The player's walk to the shop ends in `Interact`.
#pragma once

#include <vector>

#include "game/data/ItemData.h"
#include "game/world/Npc.h"

class UIShop;

class NpcShop : public Npc {
    ENG_TYPE(NpcShop, Npc)
public:
    std::vector<eng::Ref<ItemData>> shopData;

    template <class V>
    void Visit(V& v) {
        Npc::Visit(v);
        v("shopData", shopData);
    }

    void Start() override;
    void Interact() override;
    void SetUnInteractable() override;

    // The game manager's item shop, when the scene has one.
    static UIShop* Shop();
};
