// The player's skin: the saved skin ("SkinEquiping") is put on at set-up,
// and unlocking records the skin in the save and announces a newly won skin
// that the player does not wear.
#pragma once

#include "engine/core/Event.h"
#include "game/items/CharacterSkin.h"

class PlayerSkin : public CharacterSkin {
    ENG_TYPE(PlayerSkin, CharacterSkin)

    // A newly unlocked skin that is not worn.
    eng::Event<> onReceiveNewSkin;

    template <class V>
    void Visit(V& v) {
        CharacterSkin::Visit(v);
        v("onReceiveNewSkin", onReceiveNewSkin);
    }

    // Puts on the saved skin, or the default one when the database has no skin of that name.
    void InitComponent(bool active) override;
    // Saves the skin as unlocked with its full progress; first announces it
    // when it was locked, not yet paid off, not free and not the worn one.
    void UnlockSkin(SkinData* skin) override;
};
