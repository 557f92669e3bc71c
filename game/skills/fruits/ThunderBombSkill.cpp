/*
 * Sets everything up at the release, then lets two timers run: turnAnimOn is invoked after
 * holdTime, and a tween delayed by the same time drives the fireball. A shared Flight carries the
 * ball's handle, position and aim from one tween step to the next, so the steps need nothing from
 * the skill. The blast gets its damage before the flight starts, and the landing only has to show
 * the impact effect.
 */
#include "game/skills/fruits/ThunderBombSkill.h"

#include <glm/geometric.hpp>
#include <memory>
#include <string>

#include "engine/tween/Tweens.h"
#include "game/entities/Entity.h"
#include "game/skills/payloads/FlamdeDestroyerFireball.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
glm::vec3 ThunderBombAimOf(const Entity& target) {
    return target.position() + PayloadPool::BodyOffset(target);
}
}  // namespace

void ThunderBombSkill::OnFieldsRead() {
    if (releaseDamageCount < 1)
        PayloadPool::LogRefused(*this,
                                "releaseDamageCount is " + std::to_string(releaseDamageCount) + ", below 1");
}

// The effect appears at the equip point and is handed that point too; without gear or point it
// falls back on the anchor position alone.
void ThunderBombSkill::HandEffect(const Entity& owner, EquipmentPosition hand) {
    const Equipment* gear = owner.equipment.Get();
    eng::Transform* point = gear != nullptr ? gear->GetItemEquipTransform(hand) : nullptr;
    const glm::vec3 at = point != nullptr ? point->position() : PayloadPool::AnchorPoint(owner, hand);
    PayloadPool::SpawnFor(onHandEffect.Get(), at, owner.transform()->rotation(), castTime, point);
}

void ThunderBombSkill::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    Entity* owner = caster.Get();
    Entity* aimed = owner != nullptr ? owner->target.Get() : nullptr;
    if (aimed == nullptr || releaseDamageCount < 1) return;
    impacted = false;
    eng::SpawnHandle spawn =
        PayloadPool::Spawn(flamdeDestroyerFireball.Get(), aimed->position() + glm::vec3(0, fireBallHeight, 0),
                           owner->transform()->rotation());
    auto* ball = spawn.GetComponent<FlamdeDestroyerFireball>();
    if (ball == nullptr) return;
    ball->ShowCastEffect();
    ball->explodeDuration = explodeDuration;
    HandEffect(*owner, EquipmentPosition::LEFT_HAND);
    HandEffect(*owner, EquipmentPosition::RIGHT_HAND);
    // The skill's damage is split over the ticks: with 4 ticks each deals a quarter.
    if (FlameDestroyerExplosion* blast = ball->explode.Get())
        blast->SetFireColumnInfo(owner, explodeRange,
                                 percentDamage() / static_cast<float>(releaseDamageCount), isAoe,
                                 explodeDuration, releaseDamageCount, nullptr);
    // Timed from the caster to the target, not from the fireball: 20 units at speed 10 take 2
    // seconds, whatever fireBallHeight is. A speed of zero or less gives a flight of no length.
    const float flightSeconds =
        speed > 0 ? glm::distance(owner->position(), ThunderBombAimOf(*aimed)) / speed : 0;
    // The flag records the hold, so OnDestroy can undo it if turnAnimOn has not run by then.
    if (AnimatorHandler* pose = owner->animator.Get()) {
        pose->SetSpeed(0);
        poseHeld = true;
    }
    // The name must match the one registered in Operations.
    Invoke("turnAnimOn", holdTime);

    // One move whose end follows the target: each step covers its share of
    // what is left of the way to where the target is now, so the fireball
    // hits it when the time runs out, however it moves; then it stays there.
    struct Flight {
        eng::SpawnHandle ball;
        eng::Ref<Entity> thrower;
        glm::vec3 at;
        glm::vec3 aim;
        float done = 0;
    };
    auto flight = std::make_shared<Flight>(
        Flight{spawn, owner, spawn.transform()->position(), ThunderBombAimOf(*aimed)});
    eng::Ref<ThunderBombSkill> self(this);
    moveBallTween = eng::Tweens::Value<float>(0, 1, flightSeconds, [flight](float progress) {
        // Skips steps without progress. As progress ends at 1, done is below 1 past this check, so
        // the division below does not meet zero.
        if (progress <= flight->done) return;
        const Entity* by = flight->thrower.Get();
        // Reads the caster's current target, so a change of target bends the flight; with no
        // target the last aim stays.
        if (const Entity* now = by != nullptr ? by->target.Get() : nullptr)
            flight->aim = ThunderBombAimOf(*now);
        // Steps at 0.25, 0.5 and 1 cover a quarter of the way, then 0.25 / 0.75 or a third of the
        // rest, then all that is left.
        flight->at += (flight->aim - flight->at) * ((progress - flight->done) / (1 - flight->done));
        flight->done = progress;
        if (eng::Transform* tf = flight->ball.transform()) tf->SetPosition(flight->at);
    });
    moveBallTween.SetEase(eng::Ease::Linear)
        .SetDelay(static_cast<float>(holdTime))
        .OnComplete([self, flight] {
            auto* landed = flight->ball.GetComponent<FlamdeDestroyerFireball>();
            if (landed == nullptr) return;
            // Only the flag and the sound need the skill; the impact effect comes without it.
            if (ThunderBombSkill* skill = self.Get()) {
                skill->impacted = true;
                PayloadPool::PlaySound(skill->impactAudio, skill->transform());
            }
            landed->ShowImpactEffect();
        });
}

void ThunderBombSkill::turnAnimOn() {
    poseHeld = false;
    const Entity* owner = caster.Get();
    if (AnimatorHandler* pose = owner != nullptr ? owner->animator.Get() : nullptr) pose->SetSpeed(1);
}

void ThunderBombSkill::OnDestroy() {
    if (poseHeld) turnAnimOn();
    DamageSkill::OnDestroy();
}
