// A worn fighting style, sword or fruit power: the item object that carries
// the weapon's skills (its skill components, id = position, 0 the normal
// attack), its mastery level and experience, and its trails. For the player
// it keeps the owned item's mastery up to date and saved: a level-up at
// once, any other gain at most every 30 s, and on pause and quit.
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "game/entities/Experience.h"
#include "game/entities/Level.h"
#include "game/items/ItemEquipment.h"

class BaseSkill;
class Entity;
class Level;

class Weapon : public ItemEquipment {
    ENG_TYPE(Weapon, ItemEquipment)
public:
    static constexpr double kSaveCooldownSeconds = 30;

    // The mastery level, a component on the weapon's object; its max is the mastery cap.
    eng::Ref<Level> masteryLevel;
    // The mastery experience (a WeaponExperience) that raises masteryLevel.
    eng::Ref<Experience> experience;
    // The usable skills, by position: the HUD's slot i casts skills[i].
    std::vector<eng::Ref<BaseSkill>> skills;
    // Trail effects on the weapon's models, hidden but while a swing shows them.
    std::vector<eng::Ref<eng::GameObject>> trails;
    // Frame-clock seconds: the next time a mastery gain may save the inventory.
    double saveExperienceCooldownEnd = 0;

    template <class V>
    void Visit(V& v) {
        ItemEquipment::Visit(v);
        v("masteryLevel", masteryLevel);
        v("experience", experience);
        v("trails", trails);
    }

    // An animator whose events reach the weapon's own object may switch its trails too.
    static void Operations(eng::OpTable<Weapon>& ops) { ops("ActiveTrail", &Weapon::ActiveTrail); }

    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Rebuilds `skills` from the skill components of this object, in
    // component order, each initialised for `owner`; the normal attack's
    // range becomes the owner's normal attack range. A monster that uses
    // only its normal attack keeps no other skill.
    void LoadSkill(Entity* owner);
    // The first usable skill with that id; none when no skill carries it.
    BaseSkill* GetSkillById(int32_t skillId) const;
    // Every skill component of this object.
    std::vector<BaseSkill*> SkillsList() const;
    // Shows or hides every trail.
    void ActiveTrail(bool active);
    // Tells the passive skills the weapon is taken off, then takes it off.
    void UnEquip() override;

    // Mastery bookkeeping; nothing for fighters other than the player.
    void OnGetExperience();
    void OnLevelUp();

private:
    bool HeldByPlayer() const;
    // Copies the mastery level and experience into the owned item.
    void CopyToItem();
    void SaveInventory();

    eng::ListenerId experienceListener = 0;
    eng::ListenerId levelUpListener = 0;
};
