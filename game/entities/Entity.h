// A fighter (the player, a monster, a rival fighter): the scene component on
// the fighter's root that holds its parts and the states every fighter
// shares: its own life clock (stopped while frozen), stun and freeze with
// their effects, death with its dissolve, revival, the current target and the
// rule of who may hit whom. Skills, the combat part and the state machines
// call it.
#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Serialize.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/pool/SpawnHandle.h"
#include "engine/render/Drawable.h"
#include "engine/render/Material.h"
#include "engine/tween/TweenHandle.h"
#include "game/entities/BonusProviders.h"
#include "game/entities/ICooldownReduceBonus.h"

class AnimatorHandler;
class CharacterSkin;
class Health;
class Mana;
class Equipment;
class Inventory;
class Combat;
class Level;
class Movement;
class StatusEffectHandler;
namespace eng {
class AnimatorController;
}

class Entity : public eng::Behaviour {
    ENG_TYPE(Entity, eng::Behaviour)
public:
    eng::Ref<AnimatorHandler> animator;
    eng::Ref<Movement> movement;
    eng::Ref<Health> health;
    eng::Ref<Mana> mana;
    eng::Ref<Equipment> equipment;
    // The worn skin (none on monsters).
    eng::Ref<CharacterSkin> skin;
    eng::Ref<Inventory> inventory;
    eng::Ref<Combat> combat;
    eng::Ref<Level> level;
    eng::Ref<StatusEffectHandler> statusEffectHandler;
    // The body collider: hit points and effect heights are taken from it.
    eng::Ref<eng::CapsuleCollider> col;
    // Parent of the visible model; hidden after death, shown on revival.
    eng::Ref<eng::GameObject> modelContainer;
    eng::Ref<eng::GameObject> baseModel;
    // Chest anchor: status-effect particles sit here.
    eng::Ref<eng::Transform> chessBody;
    // Renderers of the body model.
    std::vector<eng::Ref<eng::Drawable>> bodys;
    eng::Ref<eng::GameObject> shadow;
    eng::Ref<Entity> target;
    float normalAttackRange = 0;
    // Frame-clock seconds.
    double stunTimeEnd = 0;
    double freezeTimeEnd = 0;
    double lastCombatTime = 0;
    // The fighter's own clock: casts are timed on it, and it stands still while frozen.
    double entityLifeTime = 0;
    // Name plate and bars; hidden at death.
    eng::Ref<eng::GameObject> uiComponent;
    // The pooled effects shown while frozen or stunned.
    eng::SpawnHandle freezeEffect;
    eng::SpawnHandle stunEffect;
    // The body materials saved while the freeze material is shown, and the
    // renderers they were saved from (the bodies may change while frozen).
    std::vector<eng::Ref<eng::Material>> bodyMats;
    std::vector<eng::Ref<eng::Drawable>> frozenBodys;
    eng::Event<> onDead;
    eng::Event<> onRevive;
    bool isStuned = false;
    bool isFreezed = false;
    // Distance to the target as a monster's state machine last measured it.
    int targetDistance = 0;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("animator", animator);
        v("movement", movement);
        v("health", health);
        v("mana", mana);
        v("equipment", equipment);
        v("skin", skin);
        v("inventory", inventory);
        v("combat", combat);
        v("level", level);
        v("statusEffectHandler", statusEffectHandler);
        v("col", col);
        v("modelContainer", modelContainer);
        v("baseModel", baseModel);
        v("chessBody", chessBody);
        v("bodys", bodys);
        v("shadow", shadow);
        v("normalAttackRange", normalAttackRange);
        v("uiComponent", uiComponent);
        v("onDead", onDead);
        v("onRevive", onRevive);
    }
    static void Operations(eng::OpTable<Entity>& ops);

    glm::vec3 position() const;
    // The centre of the body collider's bounds.
    glm::vec3 center() const;
    // The top of the body collider, above its centre.
    glm::vec3 top() const;
    float height() const;
    bool alive() const;
    float cooldownReduce();

    void Start() override;
    void Update() override;

    virtual void InitComponents();
    virtual bool CanAttack(Entity* victim);
    virtual void OnAggro(Entity* attacker);
    virtual void Revive(float healthPercentage, float manaPercentage, bool inPlace);
    virtual void ResetDissolve();
    virtual void ApplyFreezeEffect();
    virtual void RemoveFreezeEffect();
    virtual void OnDeath();
    virtual void Stun(float stunTime);
    virtual void UnStun();
    virtual void Freeze(float freezeTime, float freezeChance);
    virtual void UnFreeze();
    virtual void SetTarget(Entity* newTarget);

    // originCooldown × (1 − cooldownReduce), never below 0.
    float GetSkillCooldown(float originCooldown);
    // Fades every shown body and item material out over 0.5 s; `callback`
    // runs once, after the last fade. With nothing to fade it never runs.
    void Dissolve(std::function<void()> callback);
    void SetAnimator(const std::vector<eng::AnimatorController*>& controllers);

protected:
    // The materials the dissolve fades: the shown body renderers', then the
    // first shown renderer of each model of each worn item.
    std::vector<eng::Drawable*> DissolveRenderers() const;

private:
    BonusProviders<ICooldownReduceBonus> _bonusComponents;
    std::vector<eng::TweenHandle> dissolveTweens;
};

// The parts refer back to their entity; including them here lets every user
// of the entity see them whole.
#include "game/entities/AnimatorHandler.h"
#include "game/entities/Combat.h"
#include "game/entities/Equipment.h"
#include "game/entities/Health.h"
#include "game/entities/Level.h"
#include "game/entities/Mana.h"
#include "game/entities/Movement.h"
#include "game/entities/StatusEffectHandler.h"
#include "game/items/CharacterSkin.h"
#include "game/items/Inventory.h"
