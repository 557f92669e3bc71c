// A skill's numbers as a plain record with import-style names (weapon and
// skill names, cast range, cooldown, mana cost, cast time, whether it needs
// a target), for tools that read or write skill tables.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

struct SkillJsonInfo {
    std::string weapon_name;
    std::string skill_name;
    float cast_range;
    float cooldown;
    int32_t mana_cost;
    float casttime;
    bool require_target;

    SkillJsonInfo(std::string weaponName, std::string skillName, float castRange, float coolDown,
                  int32_t manaCost, float castTime, bool requireTarget)
        : weapon_name(std::move(weaponName)),
          skill_name(std::move(skillName)),
          cast_range(castRange),
          cooldown(coolDown),
          mana_cost(manaCost),
          casttime(castTime),
          require_target(requireTarget) {}

    template <class V>
    void Visit(V& v) {
        v("weapon_name", weapon_name);
        v("skill_name", skill_name);
        v("cast_range", cast_range);
        v("cooldown", cooldown);
        v("mana_cost", mana_cost);
        v("casttime", casttime);
        v("require_target", require_target);
    }
};
