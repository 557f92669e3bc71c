/*
 * Builds a weapon's ability lines from the skill components on its model object; without a model
 * the list is empty.
 */
#include "game/data/WeaponData.h"

#include "engine/core/Format.h"
#include "game/services/LanguageManager.h"
#include "game/skills/BaseSkill.h"

std::vector<AbilityInfo> WeaponData::GetAbilityInfos() const {
    std::vector<AbilityInfo> lines;
    const eng::GameObject* model = modelItem.Get();
    if (model == nullptr) return lines;
    for (const BaseSkill* skill : model->GetComponents<BaseSkill>()) {
        if (skill->isNormalAttack) continue;
        // A skill without its tuning asset unlocks at once, like a level of 0.
        const SkillConfig* config = skill->skillConfig.Get();
        const int32_t levelUnlock = config != nullptr ? config->levelUnlock : 0;
        // Both texts are translated at call time. A level of 5 reads as the translated label, a
        // space and 5.
        lines.push_back({LanguageManager::Translate(skill->localizationSkillName),
                         eng::Format("{0} {1}", LanguageManager::Translate(LanguageantIndex::level_unlock),
                                     levelUnlock)});
    }
    return lines;
}
