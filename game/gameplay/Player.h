// The fighter the user controls. Other code finds it through `localPlayer`;
// so far it registers itself there and carries its input and camera anchor,
// the automatic attack, the walk to a target and the per-frame casting of
// cached and automatic attacks; its joystick movement, targeting and rewards
// join it as they are built.
#pragma once

#include <functional>

#include "engine/core/Transform.h"
#include "game/entities/Entity.h"
#include "game/gameplay/PlayerInput.h"

class Player : public Entity {
    ENG_TYPE(Player, Entity)
public:
    // The first player that started; later ones do not replace it.
    static inline eng::Ref<Player> localPlayer;

    eng::Ref<PlayerInput> input;
    // The camera's anchor on the player; the camera rig follows it.
    eng::Ref<eng::Transform> cameraRoot;
    // Keep casting the normal attack at the living target.
    bool autoAttack = false;
    // An automatic walk runs toward autoMoveTarget.
    bool usingAutoMovement = false;
    eng::Ref<eng::Transform> autoMoveTarget;
    float autoMoveStopDistance = 0;

    template <class V>
    void Visit(V& v) {
        Entity::Visit(v);
        v("input", input);
        v("cameraRoot", cameraRoot);
    }

    void Start() override;
    void Update() override;
    // The player hits only monsters.
    bool CanAttack(Entity* victim) override;

    // Walks the player's navigation agent to `target` until within
    // stopDistance (horizontal), then runs `callback`. `forceMovement` first
    // drops the automatic attack, the cached skill and the running cast.
    void SetDestination(eng::Transform* target, float stopDistance, std::function<void()> callback,
                        bool lockMovement, bool forceMovement);
    // Drops the cached skill and ends an automatic walk.
    void CancelFocusTargetAttack();
    bool HasTarget() const;

private:
    void StepAutoMovement();
    void StepCasting();

    std::function<void()> autoMoveCallback;
};
