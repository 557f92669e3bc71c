// One stat line of an item's or skin's card: a label and its value text.
#pragma once

#include <string>

struct AbilityInfo {
    std::string abilityName;
    std::string value;

    // A skin line's label in the current language ("Melee", "Defense",
    // "Sword", anything else the fruit).
    std::string abilityTranslate() const;

    bool operator==(const AbilityInfo&) const = default;
};
