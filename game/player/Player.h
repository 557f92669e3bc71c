// The fighter the user controls. Other code finds it through `localPlayer`.
// On top of the entity it adds the targeting of monsters by touch with a
// marker above the chosen one, the automatic normal attack, cached skills,
// automatic walks (free or locked) through its own `autoMovement`, the
// rewards of every monster it kills, death with the revive popup, both
// revivals, the return to the island's respawn point and the height above
// the ground that its shadow uses.
#pragma once

#include <functional>
#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "game/data/PlayerData.h"
#include "game/entities/Entity.h"
#include "game/entities/NavmeshMovement.h"
#include "game/items/CharacterSkin.h"
#include "game/player/PlayerExperience.h"
#include "game/player/PlayerInput.h"
#include "game/player/PlayerTrackArrow.h"
#include "game/world/quests/PlayerQuest.h"

class PlayerMovement;

class Player : public Entity {
    ENG_TYPE(Player, Entity)
public:
    static constexpr float kAltitudeReach = 99;
    static constexpr double kSaveGoldSeconds = 30;
    static constexpr float kReviveDelaySeconds = 2;
    // A target is kept while the joystick moves up to this far, or 1.5 × the
    // normal attack's range when that is farther.
    static constexpr float kKeepTargetDistance = 35;

    // The first player that started; later ones do not replace it.
    static inline eng::Ref<Player> localPlayer;

    eng::Ref<PlayerQuest> quest;
    eng::Ref<PlayerExperience> experience;
    eng::Ref<PlayerInput> input;
    // Carries out the automatic walks.
    eng::Ref<NavmeshMovement> autoMovement;
    eng::Ref<PlayerTrackArrow> trackArrow;
    PlayerData playerData;
    // The camera's anchor on the player; the camera rig follows it.
    eng::Ref<eng::Transform> cameraRoot;
    // Keep casting the normal attack at the living target.
    bool autoAttack = false;
    // An automatic walk runs.
    bool usingAutoMovement = false;
    glm::vec3 startPos{0};
    eng::Ref<eng::GameObject> targetMarkerTemplate;
    eng::Ref<eng::GameObject> targetMarker;
    eng::LayerMask groundLayer;
    float altitude = 0;
    glm::vec3 groundPos{0};
    // Frame-clock seconds: kill gold is saved at most once before this.
    double saveGoldCooldownEnd = 0;
    // After the rewards of each monster kill.
    eng::Event<> onKillEnemy;

    template <class V>
    void Visit(V& v) {
        Entity::Visit(v);
        v("quest", quest);
        v("experience", experience);
        v("input", input);
        v("autoMovement", autoMovement);
        v("trackArrow", trackArrow);
        v("cameraRoot", cameraRoot);
        v("targetMarkerTemplate", targetMarkerTemplate);
        v("onKillEnemy", onKillEnemy);
    }
    static void Operations(eng::OpTable<Player>& ops);

    void Start() override;
    void InitComponents() override;
    void Update() override;
    void LateUpdate() override;
    void OnApplicationQuit() override;

    // The player hits only monsters.
    bool CanAttack(Entity* victim) override;
    // Shows the marker on the new target (made on the first one), hides it without one.
    void SetTarget(Entity* newTarget) override;
    bool HasTarget() const;
    // A target is set and is too far away for the joystick to keep it, or dead.
    bool TargetOutRange() const;

    // Walks the player to `target` with its auto movement; `forceMovement`
    // first drops the automatic attack, the cached skill and the running cast;
    // `lockMovement` ignores the joystick and skill buttons until arrival.
    void SetDestination(eng::Transform* target, float stopDistance, std::function<void()> callback,
                        bool lockMovement, bool forceMovement);
    // Drops the cached skill and ends an automatic walk.
    void CancelFocusTargetAttack();
    // Walks to the island's shop keeper with the guide line, then opens its shop.
    void GotoNpcShop(std::function<void()> callback);

    void Revive(float healthPercentage, float manaPercentage, bool inPlace) override;
    // To the island's respawn point, facing its way.
    void BackToVillage();
    void OnDeath() override;
    void ApplyFreezeEffect() override;
    void RemoveFreezeEffect() override;
    // The rewards of a kill: gold, experience, a drop, their notices and the analytics event.
    void OnKilledEnemy(Entity* victim);

    void LoadData();
    void UpdatePlayerData();
    void ActiveMovement();
    void DeActiveMovement();
    bool EventTargetInAttackRange() const;

    PlayerMovement* playerMovement() const;

private:
    void BindDefaultBody();
    void StepCasting();
    void TouchTargeting();
    void MeasureAltitude();
    void ShowRevivePopup();
};

#include "game/player/PlayerMovement.h"
