// A monster placed in an island scene. It takes its level, health, timers,
// ranges and rewards from its definition scaled by the island's settings,
// wanders around its start, answers attacks, chases a target to casting
// range and casts its weapon's skills, walks home hungry when led too far,
// and after death hides and comes back at its start. Its state machine steps
// on every fifth frame. It attacks everything that is not a monster.
#pragma once

#include <glm/vec3.hpp>
#include <string>

#include "engine/core/Event.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Label.h"
#include "game/data/ItemData.h"
#include "game/data/LanguageantIndex.h"
#include "game/data/MonsterStat.h"
#include "game/entities/Entity.h"
#include "game/entities/monsters/MonsterState.h"

class LanguageManager;

class Monster : public Entity {
    ENG_TYPE(Monster, Entity)
public:
    eng::Ref<MonsterStat> monsterStat;
    bool useOnlyNormalAttack = false;
    // The weapon the monster holds in its inventory's first slot (its normal attack).
    eng::Ref<ItemData> weapon;
    bool isAggressive = false;
    float aggressiveRange = 0;
    // Wander chance per second of frame time, tested on each state step.
    float moveProbability = 0.1f;
    float moveDistance = 10;
    // Leash: how far from home the target may be.
    float followDistance = 20;
    MonsterState state = MonsterState::IDLE;
    // Home and respawn point.
    glm::vec3 startPosition{0};
    int32_t minRewardExperience = 0;
    int32_t maxRewardExperience = 0;
    int32_t minRewardGold = 0;
    int32_t maxRewardGold = 0;
    // Seconds from death until hidden, and from hidden until back.
    float deathTime = 30;
    float respawnTime = 10;
    // Frame-clock seconds.
    double deathTimeEnd = 0;
    double respawnTimeEnd = 0;
    // Hidden and waiting to come back.
    bool respawn = false;
    bool canRespawn = true;
    LanguageantIndex monsterTranslateName = LanguageantIndex::loading;
    eng::Ref<eng::Label> nameTxt;
    bool setupDone = false;
    // Earliest frame-clock time of the next walk the monster starts itself.
    double allowMoveTime = 0;
    // Walking home after losing its target: takes no target through SetTarget and regenerates.
    bool ignoreTarget = false;
    // The zone an aggressive monster watches for the player.
    eng::Ref<eng::SphereCollider> aggressiveZone;

    template <class V>
    void Visit(V& v) {
        Entity::Visit(v);
        v("monsterStat", monsterStat);
        v("useOnlyNormalAttack", useOnlyNormalAttack);
        v("weapon", weapon);
        v("moveProbability", moveProbability);
        v("canRespawn", canRespawn);
        v("monsterTranslateName", monsterTranslateName);
        v("nameTxt", nameTxt);
    }
    static void Operations(eng::OpTable<Monster>& ops);

    ~Monster() override;

    void InitComponents() override;
    void Update() override;
    bool CanAttack(Entity* victim) override;
    void OnAggro(Entity* attacker) override;
    void Revive(float healthPercentage, float manaPercentage, bool inPlace) override;
    void SetTarget(Entity* newTarget) override;
    void OnTriggerStay(eng::Collider* other) override;

    // The name label at full health, the health bar otherwise (joined to the health's change event).
    void OnChangeHealth();
    // The level and health of the definition, scaled by the island's multipliers for islands 1 to 6.
    void ApplyDefinition();
    // The target's distance from home: from the start position to the point
    // of the target's collider bounds closest to the monster.
    float TargetDistanceFromHome() const;
    // One step of the state machine; the result is the new state.
    MonsterState StepState();

private:
    MonsterState IdleStep();
    MonsterState MovingStep();
    MonsterState CastingStep();
    MonsterState StunnedStep();
    MonsterState DeadStep();

    bool Dying() const;
    bool Stunned() const;
    MonsterState Die();
    MonsterState BeStunned(bool casting);
    void Hunger();
    bool TargetIsDead() const;
    bool TargetTooFar() const;
    bool TargetOutOfReach() const;
    void ChooseSkill();
    void Approach();
    void GoHome(bool stopFirst);
    void CancelCast();
    void ShowName();
    void PutWeaponInInventory();

    eng::ListenerId languageListener = 0;
    eng::Ref<LanguageManager> languageSource;
};
