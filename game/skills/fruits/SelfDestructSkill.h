// The bomb power's self-destruct: a charge on the caster until the release,
// then a blast of the cast range around it that hits each fighter once, paid
// for with a twentieth of the caster's maximum health. The blast's hits come
// before the cost, so a cost that kills the caster still lets it land.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/pool/SpawnHandle.h"
#include "game/skills/DamageSkill.h"

class SelfDestructSkill : public DamageSkill {
    ENG_TYPE(SelfDestructSkill, DamageSkill)
public:
    // Shown on the caster until the release.
    eng::Ref<eng::GameObject> effectHoldTemplate;
    eng::Ref<eng::GameObject> effectExplodeTemplate;
    eng::SpawnHandle holdEffect;
    eng::SpawnHandle explodeEffect;
    // Hit by this release.
    std::vector<eng::Ref<Entity>> releasedEntity;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("effectHoldTemplate", effectHoldTemplate);
        v("effectExplodeTemplate", effectExplodeTemplate);
    }

    void OnCastingStarted() override;
    void StartReleaseDamage() override;
    void OnCancelCast(bool noCooldown) override;
};
