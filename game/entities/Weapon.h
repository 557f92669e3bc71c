// A worn fighting style, sword or fruit power: the item object that carries
// the weapon's skills and its mastery level. The combat part reads the
// mastery, the casting driver the skill list; experience and saving build
// on it.
#pragma once

#include <vector>

#include "game/entities/ItemEquipment.h"
#include "game/entities/Level.h"

class BaseSkill;
class Entity;
class Level;

class Weapon : public ItemEquipment {
    ENG_TYPE(Weapon, ItemEquipment)
public:
    // The mastery level, a component on the weapon's object.
    eng::Ref<Level> masteryLevel;
    // The usable skills, by position: the HUD's slot i casts skills[i].
    std::vector<eng::Ref<BaseSkill>> skills;

    template <class V>
    void Visit(V& v) {
        ItemEquipment::Visit(v);
        v("masteryLevel", masteryLevel);
    }

    // Rebuilds `skills` from the skill components of this object, in
    // component order, each initialised for `owner`; the normal attack's
    // range becomes the owner's normal attack range.
    void LoadSkill(Entity* owner);
    // The first usable skill with that id; none when no skill carries it.
    BaseSkill* GetSkillById(int32_t skillId) const;
    // Every skill component of this object.
    std::vector<BaseSkill*> SkillsList() const;
};
