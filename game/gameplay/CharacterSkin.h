// The skin a fighter wears. So far only the unlocking of skins, which the
// player's version records and the game manager's skin rewards call; wearing
// and swapping skins join it with the skins.
#pragma once

#include "game/data/SkinData.h"
#include "game/entities/EntityComponent.h"

class CharacterSkin : public EntityComponent {
    ENG_TYPE(CharacterSkin, EntityComponent)

    template <class V>
    void Visit(V& v) {
        EntityComponent::Visit(v);
    }

    // Nothing for fighters other than the player.
    virtual void UnlockSkin(SkinData* skin) { (void)skin; }
};
