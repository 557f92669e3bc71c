// One stat line of an item's or skin's card: a label and its value text.
#pragma once

#include <string>

struct AbilityInfo {
    std::string abilityName;
    std::string value;

    bool operator==(const AbilityInfo&) const = default;
};
