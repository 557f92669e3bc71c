// What the two computer-driven fighters, Monster and FakePlayer, do alike in
// their state machines: the pace of the steps and of the walks they start,
// the tests a step makes, and the walk into reach of the target. Their
// per-state rules stay their own.
#pragma once

#include <cstdint>

class BaseSkill;
class Entity;

class AiFighter {
public:
    // The state machines step on every this many frames.
    static constexpr int64_t kStepEvery = 5;
    // A walk the fighter starts itself waits this long after the last one.
    static constexpr double kMoveWait = 0.1;
    // The walk to a target stops this fraction of the skill's range short of its body.
    static constexpr float kApproachFactor = 0.75f;

    // This frame is one the state machines step on.
    static bool StepsThisFrame();
    // The fighter has a health bar and it is empty (none never counts as dying).
    static bool HealthIsZero(const Entity* e);
    // Now is not past the stun end or the freeze end.
    static bool Stunned(const Entity& e);
    // The equipment's current skill, or none.
    static BaseSkill* CurrentSkill(const Entity& e);
    // A target is set, the current skill is valid, and the target's body is
    // not within that skill's range: measured along the ground, as the cast
    // check does (a target up a slope within reach is struck, not walked to),
    // to the nearest point of the body collider, as the strike's overlap
    // reaches, so a walk that stops short of a big body still hits it.
    static bool TargetOutOfReach(const Entity& e);
    // Walks to the point of the target's body nearest the fighter, stopping
    // kApproachFactor x the current skill's range before it; turns first when asked.
    static void Approach(Entity& e, bool turn);
    static void CancelCast(Entity& e);
    // The equipment's next skill for the fighter's targetDistance becomes its
    // current skill; false, with the error logged, when its weapon has none.
    static bool ChooseNextSkill(Entity& e);
};
