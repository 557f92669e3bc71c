// The skin a fighter wears, one at a time: it swaps the body model when the
// skin brings its own, puts the skin's extra parts on the body's attachment
// points, recolours the default body, turns the parts to ice while frozen and
// reports the skin's stat bonuses, which the player's level adds. The
// wardrobe, the player's set-up, the game manager's rewards and the rival
// fighters call it.
#pragma once

#include <vector>

#include "engine/core/Serialize.h"
#include "engine/core/Transform.h"
#include "engine/render/Drawable.h"
#include "engine/render/Material.h"
#include "game/data/SkinData.h"
#include "game/entities/Entity.h"
#include "game/entities/EntityComponent.h"
#include "game/entities/ModelBase.h"

class Skin;

class CharacterSkin : public EntityComponent {
    ENG_TYPE(CharacterSkin, EntityComponent)
public:
    eng::Ref<Entity> entity;
    // The default body's clothing renderers, its face, hair and skirt.
    std::vector<eng::Ref<eng::Drawable>> bodys;
    eng::Ref<eng::Drawable> head;
    eng::Ref<eng::GameObject> hair;
    eng::Ref<eng::GameObject> skirt;
    eng::Ref<eng::Transform> skinContainer;
    eng::Ref<SkinData> defaultSkin;
    // The skin worn now and its parts (none for a skin without parts).
    eng::Ref<SkinData> equipingData;
    eng::Ref<Skin> equipingSkin;
    eng::Ref<ModelBase> modelBase;

    template <class V>
    void Visit(V& v) {
        EntityComponent::Visit(v);
        v("entity", entity);
        v("bodys", bodys);
        v("head", head);
        v("hair", hair);
        v("skirt", skirt);
        v("skinContainer", skinContainer);
        v("defaultSkin", defaultSkin);
        v("equipingData", equipingData);
        v("equipingSkin", equipingSkin);
        v("modelBase", modelBase);
    }

    // Nothing for fighters other than the player.
    virtual void UnlockSkin(SkinData* skin) { (void)skin; }

    // Wears a skin; the worn one again (with parts) changes nothing.
    void Equip(SkinData* skinData);
    // Back to the default skin.
    void UnEquip();
    // Hides (default body) or destroys (a skin's own body) the body in use and
    // takes the new skin's; the worn items and the animators follow.
    void ChangeModel(SkinData* newSkin);
    // The worn skin's bonus of each stat; 0 when none is worn.
    int GetMeleeStatBonus() const { return equipingData ? equipingData->meleeBonus : 0; }
    int GetSwordStatBonus() const { return equipingData ? equipingData->swordBonus : 0; }
    int GetDefenseStatBonus() const { return equipingData ? equipingData->defenseBonus : 0; }
    int GetFruitStatBonus() const { return equipingData ? equipingData->fruitBonus : 0; }
    // The worn skin's parts show `freezeMat`, then their own materials again.
    void Free(eng::Material* freezeMat);
    void UnFree();
    // A template cannot name the parts a kit body builds when it wakes: builds
    // the default body and takes its clothes, face, hair and skirt for the
    // skins to recolour. The body's model, or null without a kit body.
    ModelBase* BindKitBody();
};

// Last: the parts include the entity, whose own last lines include this file.
#include "game/items/Skin.h"
