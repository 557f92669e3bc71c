// The Leopard fruit's spiraling kick: at the release a whirlwind (a
// LeopardSprialingKickObject) leaves from 2 units ahead of the caster and
// travels the cast range over the ground. A cancel takes the last whirlwind
// back at once.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/pool/SpawnHandle.h"
#include "game/skills/DamageSkill.h"

class LeopardSpiralingKickSkill : public DamageSkill {
    ENG_TYPE(LeopardSpiralingKickSkill, DamageSkill)
public:
    // Carries a LeopardSprialingKickObject.
    eng::Ref<eng::GameObject> kickObjectTemplate;
    float explodeRange = 2.5f;
    float explodeLifetime = 1;
    float moveSpeed = 8;
    // Radius of the wind hits.
    float range = 1.5f;
    int32_t windDamageCount = 3;
    // Seconds the whirlwind travels and hits before its blast.
    float objectLifeTime = 1.5f;
    SoundManager::Clip explodeAudio;
    eng::SpawnHandle lastKickObject;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("kickObjectTemplate", kickObjectTemplate);
        v("explodeRange", explodeRange);
        v("explodeLifetime", explodeLifetime);
        v("moveSpeed", moveSpeed);
        v("range", range);
        v("windDamageCount", windDamageCount);
        v("objectLifeTime", objectLifeTime);
        v("explodeAudio", explodeAudio);
    }

    void StartReleaseDamage() override;
    void OnCancelCast(bool noCooldown) override;
};
