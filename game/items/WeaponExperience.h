// A weapon's mastery experience: its requirement is the level table's mastery
// column, not scaled by the settings.
#pragma once

#include "game/entities/Experience.h"

class WeaponExperience : public Experience {
    ENG_TYPE(WeaponExperience, Experience)
public:
    template <class V>
    void Visit(V& v) {
        Experience::Visit(v);
    }

    int64_t max() const override;
};
