// The player's skin: unlocking records the skin in the save and announces a
// newly won skin that the player does not wear.
#pragma once

#include "engine/core/Event.h"
#include "game/gameplay/CharacterSkin.h"

class PlayerSkin : public CharacterSkin {
    ENG_TYPE(PlayerSkin, CharacterSkin)

    // A newly unlocked skin that is not worn.
    eng::Event<> onReceiveNewSkin;

    template <class V>
    void Visit(V& v) {
        CharacterSkin::Visit(v);
        v("onReceiveNewSkin", onReceiveNewSkin);
    }

    // Saves the skin as unlocked with its full progress; first announces it
    // when it was locked, not yet paid off, not free and not the worn one.
    void UnlockSkin(SkinData* skin) override;
};
