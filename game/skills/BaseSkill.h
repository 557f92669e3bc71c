// Base of every skill, the normal attack included: a component on a weapon's
// model object, one per attack, in the order of the HUD's skill slots. For
// now it holds the scene data that the weapon's information lines and the HUD
// read; the cast protocol is built on it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Sprite.h"
#include "game/data/LanguageantIndex.h"
#include "game/data/SkillConfig.h"

class BaseSkill : public eng::Behaviour {
    ENG_TYPE(BaseSkill, eng::Behaviour)
public:
    // Position of the skill within its weapon; 0 is the normal attack.
    int32_t skillId = 0;
    // The tuning; its levelUnlock is the weapon mastery level that unlocks the skill.
    eng::Ref<SkillConfig> skillConfig;
    std::string skillName;
    bool isNormalAttack = false;
    LanguageantIndex localizationSkillName = LanguageantIndex::loading;
    eng::Ref<eng::Sprite> icon;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("skillId", skillId);
        v("skillConfig", skillConfig);
        v("skillName", skillName);
        v("isNormalAttack", isNormalAttack);
        v("localizationSkillName", localizationSkillName);
        v("icon", icon);
    }
};
