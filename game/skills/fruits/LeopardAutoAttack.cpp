/*
 * Ties the leopard form to the fighter's equipment, death and revival, and times the blows of the
 * attack. OnEnable starts AddEvent, which waits for a caster, joins the listeners and puts the
 * form on if the fruit is already in use; OnDisable undoes this. From then on ChangeWeaponEvent
 * switches the form, with isEquipment telling a real change from a repeated event. The attack runs
 * apart from that: OnCastingStarted schedules one SendDame per hitTime entry.
 */
#include "game/skills/fruits/LeopardAutoAttack.h"

#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "game/data/GameConstant.h"
#include "game/entities/Entity.h"
#include "game/framework/PoolManagerMy.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
constexpr float kTransformationSeconds = 3;
}  // namespace

void LeopardAutoAttack::Start() {
    AOESkill::Start();
    StartCoroutine(IE_Effect());
}

void LeopardAutoAttack::OnEnable() {
    AOESkill::OnEnable();
    StartCoroutine(AddEvent());
}

// The passive waits for both the effect pool and the caster, as either may turn up after Start.
eng::Routine LeopardAutoAttack::IE_Effect() {
    auto ready = [this] {
        return PoolManagerMy::Exists(GameConstant::GAMEEFFECT_POOL) && caster.Get() != nullptr;
    };
    co_await eng::Until(ready);
    ApplyPassive();
}

// Runs at each enable, to match the removal in OnDisable. The caster may be set later than the
// skill is enabled, hence the wait.
eng::Routine LeopardAutoAttack::AddEvent() {
    auto casterSet = [this] { return caster.Get() != nullptr; };
    co_await eng::Until(casterSet);
    Entity* owner = caster.Get();
    // Remembered apart from `caster`, so that OnDisable takes the listeners off the same fighter
    // they were joined on, even if `caster` has changed since.
    listenedTo = owner;
    eng::Ref<LeopardAutoAttack> self(this);
    if (Equipment* gear = owner->equipment.Get())
        changeListener = gear->onChange.AddListener([self](ItemType type) {
            if (LeopardAutoAttack* s = self.Get()) s->ChangeWeaponEvent(type);
        });
    // Only while the form is on: a fighter that changed to another weapon
    // dies and comes back as itself.
    deadListener = owner->onDead.AddListener([self] {
        LeopardAutoAttack* s = self.Get();
        if (s != nullptr && s->isEquipment && s->newModel) s->newModel->TurnModel(false);
    });
    // Death turned the model off, so revival has to show it again and renew the passive. Both are
    // skipped if the fighter has changed to another weapon.
    reviveListener = owner->onRevive.AddListener([self] {
        LeopardAutoAttack* s = self.Get();
        if (s == nullptr || !s->isEquipment || !s->newModel) return;
        s->newModel->TurnModel(true);
        s->ApplyPassive();
    });
    // The listener only hears later changes; a fruit already in use at this point needs the form
    // put on here.
    const Equipment* gear = owner->equipment.Get();
    if (gear != nullptr && gear->weaponTypeInUse == ItemType::FRUIT) InitModel();
}

void LeopardAutoAttack::OnDisable() {
    if (LeopardChangeModel* model = newModel.Get()) model->TurnModel(false);
    if (Entity* owner = listenedTo.Get()) {
        if (Equipment* gear = owner->equipment.Get()) gear->onChange.RemoveListener(changeListener);
        owner->onDead.RemoveListener(deadListener);
        owner->onRevive.RemoveListener(reviveListener);
        if (StatusEffectHandler* effects = owner->statusEffectHandler.Get()) effects->RemoveEffect();
    }
    listenedTo = nullptr;
    AOESkill::OnDisable();
}

void LeopardAutoAttack::OnDestroy() {
    if (LeopardChangeModel* model = newModel.Get()) {
        // The animators have to leave the fighter's list before the model that owns them is
        // destroyed.
        model->RemoveAnim();
        // The fruit is gone for good: a new one makes its own leopard.
        eng::Destroy(model->gameObject());
    }
    AOESkill::OnDestroy();
}

void LeopardAutoAttack::OnCastingStarted() {
    AOESkill::OnCastingStarted();
    // Animation seconds at the playback speed the cast start set.
    const float rate = castTime > 0 ? animTime / castTime : 1;
    eng::Ref<LeopardAutoAttack> self(this);
    for (float t : hitTime)
        eng::Tweens::DelayedCall(rate > 0 ? t / rate : t, [self] {
            if (LeopardAutoAttack* s = self.Get()) s->SendDame();
        });
}

void LeopardAutoAttack::StartReleaseDamage() {}

void LeopardAutoAttack::SendDame() {
    if (hitTime.empty()) return;
    // Each blow searches the cone anew, so a foe that stays in it takes every share: with 3
    // entries and a percentDamage() of 90, three blows of 30.
    const float share = percentDamage() / static_cast<float>(hitTime.size());
    ForEachInCone(ConeRule{}, [this, share](Entity* victim, eng::Collider* collider) {
        Hit(victim, share);
        SpawnHitEffect(collider);
    });
}

void LeopardAutoAttack::InitModel() {
    // Set even if no model can be made, since ChangeWeaponEvent goes by this flag and not by the
    // model.
    isEquipment = true;
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    // The model is made at the first call only and reused afterwards; later changes just show or
    // hide it.
    if (!newModel && modelTemplate && owner->modelContainer) {
        eng::GameObject* made = eng::Instantiate(modelTemplate.Get(), owner->modelContainer->transform());
        if (made != nullptr) made->SetActive(true);
        newModel = made != nullptr ? made->GetComponent<LeopardChangeModel>() : nullptr;
        // The caster has to be set before AddAnim and TurnModel below, which both reach the
        // fighter through it.
        if (LeopardChangeModel* model = newModel.Get()) model->caster = owner;
    }
    if (LeopardChangeModel* model = newModel.Get()) {
        model->AddAnim();
        model->TurnModel(true);
    }
}

void LeopardAutoAttack::ChangeWeaponEvent(ItemType type) {
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    if (type == ItemType::FRUIT) {
        // A repeated event for the fruit stops here, so the transformation effect isn't played
        // again while the form is on.
        if (isEquipment) return;
        InitModel();
        ApplyPassive();
        ShowTransformation();
        return;
    }
    // Something else was put on while the fruit stays in use.
    const Equipment* gear = owner->equipment.Get();
    if (gear != nullptr && gear->weaponTypeInUse == ItemType::FRUIT) return;
    if (LeopardChangeModel* model = newModel.Get()) {
        model->RemoveAnim();
        model->TurnModel(false);
        // RemoveAnim leaves this flag as it is. If it stayed true, AddAnim would return early the
        // next time the form goes on and the leopard would miss the skills' parameters.
        model->animAdded = false;
        if (StatusEffectHandler* effects = owner->statusEffectHandler.Get()) effects->RemoveEffect();
    }
    // The flag is read before it is cleared: the effect shows only if the form was on, not at a
    // change between two other weapons.
    if (isEquipment) ShowTransformation();
    isEquipment = false;
}

void LeopardAutoAttack::ApplyPassive() {
    if (Entity* owner = caster.Get())
        if (StatusEffectHandler* effects = owner->statusEffectHandler.Get())
            effects->ApplyEffect(statusEffect.Get());
}

void LeopardAutoAttack::ShowTransformation() {
    Entity* owner = caster.Get();
    if (owner == nullptr || !PoolManagerMy::Exists(GameConstant::GAMEEFFECT_POOL)) return;
    eng::Transform* at = owner->transform();
    eng::SpawnHandle effect =
        PayloadPool::Spawn(transformEffectTemplate.Get(), at->position(), at->rotation(), at);
    PayloadPool::ReturnAfter(effect.gameObject(), kTransformationSeconds);
}
