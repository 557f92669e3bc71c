// The skin a fighter wears. So far the unlocking of skins, which the player's
// version records and the game manager's skin rewards call, and the worn
// skin's stat bonuses, which the player's level adds; wearing and swapping
// skins join it with the skins.
#pragma once

#include "game/data/SkinData.h"
#include "game/entities/EntityComponent.h"

class CharacterSkin : public EntityComponent {
    ENG_TYPE(CharacterSkin, EntityComponent)

    // The skin worn now; none before one is put on.
    eng::Ref<SkinData> equipingData;

    template <class V>
    void Visit(V& v) {
        EntityComponent::Visit(v);
        v("equipingData", equipingData);
    }

    // Nothing for fighters other than the player.
    virtual void UnlockSkin(SkinData* skin) { (void)skin; }

    // The worn skin's bonus of each stat; 0 when none is worn.
    int GetMeleeStatBonus() const { return equipingData ? equipingData->meleeBonus : 0; }
    int GetSwordStatBonus() const { return equipingData ? equipingData->swordBonus : 0; }
    int GetDefenseStatBonus() const { return equipingData ? equipingData->defenseBonus : 0; }
    int GetFruitStatBonus() const { return equipingData ? equipingData->fruitBonus : 0; }
};
