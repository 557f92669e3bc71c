/*
 * Builds the list of usable skills from the skill components on the weapon's own object.
 * GetSkillById searches that list, so it finds nothing before LoadSkill has run.
 */
#include "game/entities/Weapon.h"

#include "game/entities/Entity.h"
#include "game/skills/BaseSkill.h"

void Weapon::LoadSkill(Entity* owner) {
    skills.clear();
    for (BaseSkill* skill : SkillsList()) {
        skill->InitSkill(owner, this);
        // A normal attack without a config sets the range to 0; with several normal attacks the
        // last one decides.
        if (skill->isNormalAttack && owner != nullptr)
            owner->normalAttackRange = skill->skillConfig ? skill->skillConfig->castRange : 0.0f;
        skills.push_back(skill);
    }
}

BaseSkill* Weapon::GetSkillById(int32_t skillId) const {
    for (const eng::Ref<BaseSkill>& ref : skills)
        if (BaseSkill* skill = ref.Get(); skill != nullptr && skill->skillId == skillId) return skill;
    return nullptr;
}

std::vector<BaseSkill*> Weapon::SkillsList() const {
    return gameObject()->GetComponents<BaseSkill>();
}
