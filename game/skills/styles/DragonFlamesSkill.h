// Dragon Breath's flames: at the release two fiery dragon heads rise above
// the caster and strike out, burning every fighter they come near once
// (DragonFlamesObject does the burning).
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "game/entities/StatusEffectData.h"
#include "game/skills/DamageSkill.h"
#include "game/skills/styles/DragonFlamesObject.h"

class DragonFlamesSkill : public DamageSkill {
    ENG_TYPE(DragonFlamesSkill, DamageSkill)
public:
    // Carries a DragonFlamesObject.
    eng::Ref<eng::GameObject> dragonTemplate;
    // Optional; put on every fighter burnt.
    eng::Ref<StatusEffectData> statusEffect;
    // The heads of the latest cast.
    eng::Ref<DragonFlamesObject> leftDragon;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("dragonTemplate", dragonTemplate);
        v("statusEffect", statusEffect);
    }

    void StartReleaseDamage() override;
    // Takes the heads from the effect pool at `point`, turned as the caster
    // and tipped back a quarter turn, hands them this cast's numbers and
    // starts them; none without a caster, a pool or a template that carries them.
    DragonFlamesObject* SpawnDragon(const glm::vec3& point);
};
