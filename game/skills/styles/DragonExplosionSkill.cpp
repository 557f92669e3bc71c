#include "game/skills/styles/DragonExplosionSkill.h"

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/entities/Entity.h"
#include "game/skills/SkillHits.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
constexpr float kOrbFlightSeconds = 0.5f;
constexpr float kDragonBlastRadius = 4;
constexpr float kDragonBlastDelay = 1;
constexpr const char* kSpareTag = "Monster";

// The anchor itself, to hold an effect on it; none without one.
eng::Transform* DragonAnchor(const Entity& owner, EquipmentPosition at) {
    const Equipment* gear = owner.equipment.Get();
    return gear ? gear->GetItemEquipTransform(at) : nullptr;
}
}  // namespace

void DragonExplosionSkill::OnCastingStarted() {
    DamageSkill::OnCastingStarted();
    exploded = false;
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    const glm::quat turn = owner->transform()->rotation();
    for (EquipmentPosition hand : {EquipmentPosition::LEFT_HAND, EquipmentPosition::RIGHT_HAND}) {
        PayloadPool::SpawnFor(handEffect.Get(), PayloadPool::AnchorPoint(*owner, hand), turn, castTime,
                              DragonAnchor(*owner, hand));
    }
}

glm::vec3 DragonExplosionSkill::AimPoint() {
    if (CheckTarget()) aim = caster->target->position();
    return aim;
}

void DragonExplosionSkill::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    const eng::Transform* tf = owner->transform();
    const glm::vec3 from =
        PayloadPool::AnchorPoint(*owner, EquipmentPosition::HAT) + glm::vec3(0, 1, 0) + tf->forward();
    aim = owner->position() + direction;
    AimPoint();
    newHoldEffect = PayloadPool::Spawn(holdEffect.Get(), from, tf->rotation());

    // One move whose end follows the target: each step covers its share of
    // what is left of the way to where the target stands now, so the orb
    // lands on it when the time runs out, however it moves.
    struct Flight {
        eng::SpawnHandle orb;
        glm::vec3 at;
        float done = 0;
    };
    auto flight = std::make_shared<Flight>(Flight{newHoldEffect, from});
    eng::Ref<DragonExplosionSkill> self(this);
    moveTween = eng::Tweens::Value<float>(0, 1, kOrbFlightSeconds, [self, flight](float progress) {
        DragonExplosionSkill* skill = self.Get();
        if (skill == nullptr || progress <= flight->done) return;
        const glm::vec3 to = skill->AimPoint();
        flight->at += (to - flight->at) * ((progress - flight->done) / (1 - flight->done));
        flight->done = progress;
        if (eng::Transform* orb = flight->orb.transform()) orb->SetPosition(flight->at);
    });
    moveTween.SetEase(eng::Ease::Linear).OnComplete([self, flight] {
        if (DragonExplosionSkill* skill = self.Get())
            skill->OnExplode(skill->AimPoint());
        else
            PayloadPool::Return(flight->orb);
    });
}

void DragonExplosionSkill::OnExplode(const glm::vec3& point) {
    if (exploded) return;
    exploded = true;
    PlayAtCaster(impactAudio);
    PayloadPool::Return(newHoldEffect);
    newHoldEffect = {};
    Stun(point);
}

void DragonExplosionSkill::Stun(const glm::vec3& point) {
    const eng::SpawnHandle tornado = PayloadPool::Spawn(
        tornadoEffect.Get(), point, glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    ForEachVictim(point, [this](Entity* victim) {
        // A sure stun of a second with the flat damage only.
        SkillHits::Damage(caster.Get(), victim, 0, 1, 1);
        SkillHits::Apply(victim, statusEffect.Get());
    });
    // The blast does not wait for the cast: it follows even after a cancel or
    // a later cast of the same skill; the tornado goes back whatever happens.
    eng::Ref<DragonExplosionSkill> self(this);
    eng::Tweens::DelayedCall(kDragonBlastDelay, [self, tornado, point] {
        PayloadPool::Return(tornado);
        if (DragonExplosionSkill* skill = self.Get()) skill->Blast(point);
    });
}

void DragonExplosionSkill::Blast(const glm::vec3& point) {
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    PlayAtCaster(explodeAudio);
    PayloadPool::SpawnFor(explodeEffect.Get(), point + glm::vec3(0, 2, 0), owner->transform()->rotation(),
                          explodeLifeTime);
    // Each blast keeps its own list, so a blast still to come of an earlier
    // cast neither spares nor doubles anyone of this one.
    std::vector<eng::Ref<Entity>> triggerEntities;
    ForEachVictim(point, [&](Entity* victim) {
        if (Holds(triggerEntities, victim)) return;
        triggerEntities.emplace_back(victim);
        SkillHits::Damage(caster.Get(), victim, percentDamage());
        SkillHits::Apply(victim, statusEffect.Get());
    });
}

template <class F>
void DragonExplosionSkill::ForEachVictim(const glm::vec3& point, F&& hit) {
    ForEachAttackable(point, kDragonBlastRadius, 0, [&](Entity* victim, eng::Collider* collider) {
        if (!collider->gameObject()->CompareTag(kSpareTag)) hit(victim);
        return true;
    });
}

void DragonExplosionSkill::OnCancelCast(bool noCooldown) {
    DamageSkill::OnCancelCast(noCooldown);
    // A cast refused before its start launched nothing.
    if (noCooldown) return;
    if (Entity* owner = caster.Get())
        if (AnimatorHandler* animator = owner->animator.Get()) animator->SetSpeed(1);
    moveTween.Kill();
    PayloadPool::Return(newHoldEffect);
    newHoldEffect = {};
}
