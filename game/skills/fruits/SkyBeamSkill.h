// The rumble power's sky beam: a beam of lightning falls onto the ground at
// the caster's target (or its cast range ahead) and leaves the skill's damage
// column there, the skill's damage split over the column's ticks; the beam
// stays as long as the column.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "game/services/SoundManager.h"
#include "game/skills/payloads/DamageColumnSkill.h"

class SkyBeamSkill : public DamageColumnSkill {
    ENG_TYPE(SkyBeamSkill, DamageColumnSkill)
public:
    eng::Ref<eng::GameObject> effectColumn;
    // The beam starts this high above the ground point and falls for `effectColumnTime`.
    float effectColumnHeight = 12;
    float effectColumnTime = 0.3f;
    // Ground layers.
    eng::LayerMask layerMask = eng::LayerMask::Everything();
    SoundManager::Clip explodeAudio;

    template <class V>
    void Visit(V& v) {
        DamageColumnSkill::Visit(v);
        v("effectColumn", effectColumn);
        v("effectColumnHeight", effectColumnHeight);
        v("effectColumnTime", effectColumnTime);
        v("layerMask", layerMask);
        v("explodeAudio", explodeAudio);
    }

    void StartReleaseDamage() override;
    // The ground below the point, found from 50 units above it; the point itself without ground.
    glm::vec3 GroundBelow(const glm::vec3& point) const;
};
