// The Leopard fruit's normal attack and its form. The attack claws the cone
// ahead once per hitTime entry, each time for an equal share of the damage,
// on calls of their own that a cancel does not stop. While the fruit is the
// weapon in use its user is a leopard: the leopard model shows in place of
// the user's body, its animators play along, and the fruit's passive status
// effect is on (again after each revival). Changing to another weapon, or
// back, plays the transformation effect.
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "game/data/GameEnums.h"
#include "game/entities/StatusEffectData.h"
#include "game/skills/AOESkill.h"
#include "game/skills/fruits/LeopardChangeModel.h"

class LeopardAutoAttack : public AOESkill {
    ENG_TYPE(LeopardAutoAttack, AOESkill)
public:
    // The passive effect of the form.
    eng::Ref<StatusEffectData> statusEffect;
    // Carries a LeopardChangeModel; made once for the caster.
    eng::Ref<eng::GameObject> modelTemplate;
    // Seconds into the attack animation (at speed 1) at which a blow lands.
    std::vector<float> hitTime;
    // Shown on the caster for 3 s when a weapon change puts the form on or off.
    eng::Ref<eng::GameObject> transformEffectTemplate;
    eng::Ref<LeopardChangeModel> newModel;
    // The form is on.
    bool isEquipment = false;

    template <class V>
    void Visit(V& v) {
        AOESkill::Visit(v);
        v("statusEffect", statusEffect);
        v("modelTemplate", modelTemplate);
        v("hitTime", hitTime);
        v("transformEffectTemplate", transformEffectTemplate);
    }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnCastingStarted() override;
    // The blows come at their own times: nothing happens at the release.
    void StartReleaseDamage() override;
    // One blow.
    void SendDame();
    void ChangeWeaponEvent(ItemType type);
    // Puts the form on.
    void InitModel();

private:
    eng::Routine IE_Effect();
    eng::Routine AddEvent();
    void ApplyPassive();
    void ShowTransformation();

    // Whom the listeners were joined on.
    eng::Ref<Entity> listenedTo;
    eng::ListenerId changeListener = 0;
    eng::ListenerId deadListener = 0;
    eng::ListenerId reviveListener = 0;
};
