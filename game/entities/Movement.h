// The movement part every fighter has: base speed with its bonuses, the
// grounded flag, turning toward a point, and the dash that skills use to lunge
// over uneven ground. Monsters and rival fighters walk with a NavmeshMovement,
// the player with its PlayerMovement; skills and state machines reach both
// through this base.
#pragma once

#include <functional>
#include <glm/vec3.hpp>

#include "engine/core/Serialize.h"
#include "engine/physics/LayerMask.h"
#include "engine/tween/TweenHandle.h"
#include "game/entities/BonusProviders.h"
#include "game/entities/EntityComponent.h"
#include "game/entities/IMovementBonus.h"

class Entity;

class Movement : public EntityComponent {
    ENG_TYPE(Movement, EntityComponent)
public:
    eng::Ref<Entity> entity;
    // Units per second before bonuses.
    float baseSpeed = 0;
    bool grounded = true;
    // Layers that stop a dash.
    eng::LayerMask blockLayer;
    eng::TweenHandle dashTween;

    template <class V>
    void Visit(V& v) {
        EntityComponent::Visit(v);
        v("entity", entity);
        v("baseSpeed", baseSpeed);
        v("blockLayer", blockLayer);
    }
    static void Operations(eng::OpTable<Movement>& ops);

    // baseSpeed × (1 + the speed bonuses of the fighter's object), read afresh
    // each time, so a status effect changes it at once.
    float moveSpeed();

    void InitComponent(bool active) override;
    virtual void EnableController(bool enable);
    virtual bool IsMoving() = 0;
    // Frozen, stunned, or rooted by the cast in progress.
    virtual bool notMoveable();
    virtual void Navigate(const glm::vec3& destination, float stoppingDistance) = 0;
    virtual void Warp(const glm::vec3& position) = 0;
    virtual void Stop() = 0;
    virtual void SpeedUp(float amount);
    virtual void Pause();
    virtual void Continue();

    // Turns about the vertical axis only, to face `point`.
    void LookAtY(const glm::vec3& point);
    // Faces the fighter's living target; nothing without one.
    void LookAtTarget();
    // Moves to `target` over the ground at `speed`, ending early at a blocker
    // in the way; either callback may be empty. A blocker close ahead during
    // the dash kills it, and then `completedCallback` does not run.
    eng::TweenHandle Dash(const glm::vec3& target, float speed, std::function<void()> updateCallback,
                          std::function<void()> completedCallback);
    // A blockLayer collider within 3 units of the top of the body along moveVector.
    bool CheckCollider(const glm::vec3& moveVector);

private:
    BonusProviders<IMovementBonus> bonusComponents;
};
