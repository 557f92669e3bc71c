// A computer-driven rival fighter of the current island, rolled from the
// island's looks and names: it hunts the monsters of one area until it reaches
// its kill goal, then visits the quest giver, or once its time on the island
// is up walks to the travel gate, vanishes and comes back as a new fighter.
// The game manager spawns it on its island's map and pauses it when travel
// starts. It attacks only monsters; the combat rules scale its damage down.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/ui/Label.h"
#include "game/entities/Entity.h"
#include "game/entities/rivals/FakePlayerBehaviour.h"
#include "game/entities/rivals/PlayerState.h"
#include "game/items/CharacterSkin.h"
#include "game/world/Map.h"
#include "game/world/MonsterArea.h"

class FakePlayer : public Entity {
    ENG_TYPE(FakePlayer, Entity)
public:
    // Health so large that monsters do not in practice kill a fighter.
    static constexpr int32_t kHealth = 100000000;

    eng::Ref<Map> map;
    eng::Ref<eng::Label> nameTxt;
    float deathTime = 3;
    // Frame-clock seconds.
    double deathTimeEnd = 0;
    bool respawn = false;
    bool canRespawn = true;
    float respawnTime = 3;
    double respawnTimeEnd = 0;
    // Kill goal of the current hunt.
    float numOfEnemyBeKillForDone = 5;
    // Longest stay at the quest giver, and longest time away after the gate.
    float stayNpcTime = 6;
    float stayAtTeleportGateTime = 20;
    // Bounds of the time on the island, in either order.
    float maxPlayTime = 300;
    float minPlayTime = 600;
    int32_t killedMonstersInArea = 0;
    double exitNpcTime = 0;
    bool stayInNpcPlace = false;
    double exitIslandTime = 0;
    bool stayTeleportGatePlace = false;
    float playOnThisIsLandTime = 0;
    // Frame time played since the last roll.
    float playedTime = 0;
    double allowMoveTime = 0;
    // The monster area being hunted.
    eng::Ref<MonsterArea> currentArea;
    PlayerState state = PlayerState::IDLE;
    FakePlayerBehaviour behavior = FakePlayerBehaviour::ATTACK_MONSTER;
    bool setupDone = false;
    // Set when travel starts: the fighter stops acting.
    bool forcePause = false;

    template <class V>
    void Visit(V& v) {
        Entity::Visit(v);
        v("map", map);
        v("nameTxt", nameTxt);
        v("deathTime", deathTime);
        v("canRespawn", canRespawn);
        v("respawnTime", respawnTime);
        v("stayNpcTime", stayNpcTime);
        v("stayAtTeleportGateTime", stayAtTeleportGateTime);
        v("maxPlayTime", maxPlayTime);
        v("minPlayTime", minPlayTime);
        v("currentArea", currentArea);
        v("forcePause", forcePause);
    }
    static void Operations(eng::OpTable<FakePlayer>& ops);

    void InitComponents() override;
    void Update() override;
    bool CanAttack(Entity* victim) override;
    void Revive(float healthPercentage, float manaPercentage, bool inPlace) override;

    // The roll: kill goal, time on the island, level, name, hat, coat,
    // weapon, skin and equal stats, then the huge health.
    void SetUp();
    void OnKilledEnemy(Entity* victim);
    void BackToVillage();
    void ExitIsland();
    void ComeToIsland();
    // One step of the state machine; the result is the new state.
    PlayerState StepState();

private:
    PlayerState IdleStep();
    PlayerState MovingStep();
    PlayerState CastingStep();
    PlayerState DeadStep();

    bool Dying() const;
    bool Stunned() const;
    // The end times of a death; `reviveNow` brings the fighter back to the village at once.
    PlayerState Die(bool reviveNow);
    bool TargetIsDead() const;
    bool TargetOutOfReach() const;
    void ApproachTarget(bool turn);
    void DropTarget();
    void BindDefaultBody();
    void CancelCast();
    void ChooseSkill();
    // The current skill's cast when its own check passes: CASTING once it
    // runs, else the target dropped and IDLE; nothing when the check fails.
    std::optional<PlayerState> TryCast();
    void ShowModel(bool shown);
    void WarpToRespawnPoint();
};
