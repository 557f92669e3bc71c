/*
 * Turns animation events into bullets. The release launches none itself: it starts the hand order
 * again and, the first time, binds a receiver on the object that hears the events. Each event then
 * passes through that receiver to SpawnBullet, which looks up the caster and its target afresh, so
 * the bullets of one cast can go to different targets.
 */
#include "game/skills/fruits/FireBulletsSkill.h"

#include <string>

#include "game/entities/Entity.h"
#include "game/skills/payloads/Chasing.h"
#include "game/skills/payloads/PayloadPool.h"

void FireBulletGetAnimEvent::SpawnBulletEvent() {
    if (FireBulletsSkill* skill = fireBulletsSkill.Get()) skill->SpawnBullet();
}

void FireBulletsSkill::OnFieldsRead() {
    if (bulletCount >= 1) return;
    PayloadPool::LogRefused(*this, "bulletCount is " + std::to_string(bulletCount) + ", below 1");
}

void FireBulletsSkill::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    check = true;
    if (spawnEvent) return;
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    // The fighter's root hears its model's animation events.
    eng::GameObject* root = owner->animator ? owner->animator->gameObject() : owner->gameObject();
    // A receiver left by a skill that is gone (a weapon model made again) serves this one.
    FireBulletGetAnimEvent* receiver = nullptr;
    for (FireBulletGetAnimEvent* r : root->GetComponents<FireBulletGetAnimEvent>())
        if (r->fireBulletsSkill.Get() == nullptr) receiver = r;
    if (receiver == nullptr) receiver = root->AddComponent<FireBulletGetAnimEvent>();
    receiver->fireBulletsSkill = this;
    getAnimEvent = receiver;
    spawnEvent = true;
}

void FireBulletsSkill::SpawnBullet() {
    Entity* owner = caster.Get();
    if (owner == nullptr || !owner->health || owner->health->current() <= 0) return;
    Entity* aimed = owner->target.Get();
    if (aimed == nullptr || bulletCount < 1) return;
    PlayAtCaster(castAudio);
    // An event turned away above does not use up a hand, so a cast of four bullets goes right,
    // left, right, left.
    const EquipmentPosition hand = check ? EquipmentPosition::RIGHT_HAND : EquipmentPosition::LEFT_HAND;
    check = !check;
    // The share follows bulletCount, not the events that really come: with 4 each bullet carries a
    // quarter, and three events deal three quarters. The check above keeps the divisor at 1 or
    // more.
    Chasing* shot = Chasing::Spawn(
        chasingSkillTemplate.Get(), PayloadPool::AnchorPoint(*owner, hand),
        {owner, castRange(), explodeRange, speed, explodeDuration,
         percentDamage() / static_cast<float>(bulletCount), isAoe, interactLayer, impactAudio});
    if (shot == nullptr) return;
    shot->statusEffectData = burnData;
    if (followTarget)
        shot->SetTarget(aimed, glm::vec3(0));
    else
        shot->MoveToPos(aimed->position() + (targetToBody ? PayloadPool::BodyOffset(*aimed) : glm::vec3(0)));
}
