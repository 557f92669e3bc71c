// The Buddha power's giant form, a toggle: each cast start switches the form
// and its status bonuses on or off at once, and the release grows the caster
// to twice its size or back to its own over the rest of the cast. Taking the
// fruit off brings the size back.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/pool/SpawnHandle.h"
#include "engine/tween/TweenHandle.h"
#include "game/skills/StatusEffectSkill.h"

class BuddhaTransfromSkill : public StatusEffectSkill {
    ENG_TYPE(BuddhaTransfromSkill, StatusEffectSkill)
public:
    eng::Ref<eng::GameObject> growUpEffectTemplate;
    eng::Ref<eng::GameObject> growDownEffectTemplate;
    eng::SpawnHandle growUpEffect;
    eng::SpawnHandle growDownEffect;
    eng::TweenHandle scaleTween;

    template <class V>
    void Visit(V& v) {
        StatusEffectSkill::Visit(v);
        v("growUpEffectTemplate", growUpEffectTemplate);
        v("growDownEffectTemplate", growDownEffectTemplate);
    }

    void OnCastingStarted() override;
    void StartReleaseDamage() override;
    void OnFinishCast() override;
    void OnCancelCast(bool noCooldown) override;
    void OnWeaponUnequip() override;

private:
    void ScaleCasterTo(float size);
    void ReturnEffects();
};
