/*
 * Matches the name exactly, capitals included, and translates on every call, so a changed language
 * shows the next time it is asked.
 */
#include "game/data/AbilityInfo.h"

#include "game/data/LanguageantIndex.h"
#include "game/services/LanguageManager.h"

std::string AbilityInfo::abilityTranslate() const {
    LanguageantIndex id = LanguageantIndex::kelvo_fruit;
    if (abilityName == "Melee")
        id = LanguageantIndex::melee;
    else if (abilityName == "Defense")
        id = LanguageantIndex::defense;
    else if (abilityName == "Sword")
        id = LanguageantIndex::sword;
    return LanguageManager::Translate(id);
}
