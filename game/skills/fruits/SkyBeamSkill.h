// The rumble power's sky beam: a beam of lightning falls onto the ground at
// the caster's target (or its cast range ahead) and leaves a damage column
// there, the skill's damage split over the column's ticks.
#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "game/services/SoundManager.h"
#include "game/skills/DamageSkill.h"

class SkyBeamSkill : public DamageSkill {
    ENG_TYPE(SkyBeamSkill, DamageSkill)
public:
    // Of the column and of the beam once it has landed; above 0.25.
    float lifeTime = 2.25f;
    // At least 1.
    int32_t releaseDamageCount = 4;
    eng::Ref<eng::GameObject> fireColumnTemplate;
    eng::Ref<eng::GameObject> effectColumn;
    // The beam starts this high above the ground point and falls for `effectColumnTime`.
    float effectColumnHeight = 12;
    float effectColumnTime = 0.3f;
    float releaseDamageRange = 2;
    bool isAoe = true;
    // Ground layers.
    eng::LayerMask layerMask = eng::LayerMask::Everything();
    SoundManager::Clip explodeAudio;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("lifeTime", lifeTime);
        v("releaseDamageCount", releaseDamageCount);
        v("fireColumnTemplate", fireColumnTemplate);
        v("effectColumn", effectColumn);
        v("effectColumnHeight", effectColumnHeight);
        v("effectColumnTime", effectColumnTime);
        v("releaseDamageRange", releaseDamageRange);
        v("isAoe", isAoe);
        v("layerMask", layerMask);
        v("explodeAudio", explodeAudio);
    }
    // A column life or tick count out of bounds is logged; such a skill drops no beam.
    void OnFieldsRead();

    void StartReleaseDamage() override;
    // The ground below the point, found from 50 units above it; the point itself without ground.
    glm::vec3 GroundBelow(const glm::vec3& point) const;
};
