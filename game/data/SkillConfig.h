// The numbers of one skill: unlock level, damage share, mana, cooldown and
// range. Read by the skills and the casting driver.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Serialize.h"

class SkillConfig : public eng::Asset {
    ENG_TYPE(SkillConfig, eng::Asset)

    std::string skillName;
    int32_t levelUnlock = 0;
    float percentDamage = 0;
    int32_t manaCost = 0;
    float coolDown = 0;
    float castRange = 0;
    bool requireTarget = false;

    template <class V>
    void Visit(V& v) {
        eng::Asset::Visit(v);
        v("skillName", skillName);
        v("levelUnlock", levelUnlock);
        v("percentDamage", percentDamage);
        v("manaCost", manaCost);
        v("coolDown", coolDown);
        v("castRange", castRange);
        v("requireTarget", requireTarget);
    }

    // Checks the loaded numbers; a refused one is logged and put back to a harmless value.
    void Awake() override;
};
