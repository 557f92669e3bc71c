/*
 * The release fixes a fallback aim and spawns one rock for each entry of hitTime, in a formation
 * around the caster. Each rock hovers until its entry's delay has passed, then takes the target's
 * latest position and moves off. The delayed launch works through the rock's own handle, so it
 * does not depend on the skill still existing.
 */
#include "game/skills/fruits/DarkRocksSkill.h"

#include "engine/tween/Tweens.h"
#include "game/entities/Entity.h"
#include "game/skills/payloads/DarkRocksObject.h"
#include "game/skills/payloads/PayloadPool.h"

// One rock on top, then two mirrored pairs at heights 2 and 0.5. From the sixth rock on, all share
// the default place.
glm::vec3 DarkRocksSkill::RockOffset(int index, const glm::vec3& up, const glm::vec3& right) {
    switch (index) {
        case 0:
            return 3.0f * up;
        case 1:
            return 2.0f * up - 1.75f * right;
        case 2:
            return 2.0f * up + 1.75f * right;
        case 3:
            return 0.5f * up - 1.25f * right;
        case 4:
            return 0.5f * up + 1.25f * right;
        default:
            return 2.0f * up;
    }
}

void DarkRocksSkill::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    AnimatorHandler* pose = owner->animator.Get();
    if (pose != nullptr) pose->SetSpeed(0);
    const Entity* aimed = owner->target.Get();
    // Must be set before the loop below, because SpawnBullet copies it into each rock. Without a
    // target the aim is a point castRange ahead of the caster.
    targetPos = aimed != nullptr ? aimed->position()
                                 : owner->position() + owner->transform()->forward() * castRange();
    for (size_t i = 0; i < hitTime.size(); ++i) SpawnBullet(static_cast<int>(i));
    // The pose pauses only until the tween library's next update.
    eng::Ref<AnimatorHandler> paused(pose);
    eng::Tweens::DelayedCall(0, [paused] {
        if (AnimatorHandler* p = paused.Get()) p->SetSpeed(1);
    });
}

void DarkRocksSkill::SpawnBullet(int bulletID) {
    Entity* owner = caster.Get();
    if (owner == nullptr || bulletID < 0 || static_cast<size_t>(bulletID) >= hitTime.size()) return;
    const eng::Transform* body = owner->transform();
    // Up is the world's and right is the caster's, so the formation turns with the caster but
    // stays upright.
    const glm::vec3 at = owner->center() + RockOffset(bulletID, glm::vec3(0, 1, 0), body->right());
    eng::SpawnHandle spawn = PayloadPool::Spawn(rockTemplate.Get(), at, body->rotation());
    auto* rock = spawn.GetComponent<DarkRocksObject>();
    if (rock == nullptr) return;
    rock->caster = owner;
    // The index check above has shown hitTime is not empty, so the division is valid; five entries
    // give each rock a fifth.
    rock->damage = percentDamage() / static_cast<float>(hitTime.size());
    rock->moveSpeed = moveSpeed;
    rock->range = explodeRange;
    rock->interactLayer = interactLayer;
    rock->explodeAudio = impactAudio;
    // Kept by the rock: a later cast moves the skill's aim, not this one.
    rock->targetPos = targetPos;
    if (eng::GameObject* flames = rock->fire.Get()) flames->SetActive(true);
    // Launched even when the skill is gone by then, so no rock hovers for good.
    eng::Ref<DarkRocksSkill> self(this);
    eng::Ref<Entity> thrower(owner);
    eng::Tweens::DelayedCall(hitTime[static_cast<size_t>(bulletID)], [self, thrower, spawn] {
        auto* launched = spawn.GetComponent<DarkRocksObject>();
        // The rock may have gone back to the pool during its wait, and must not be launched then.
        if (launched == nullptr || !spawn.IsOut()) return;
        const Entity* by = thrower.Get();
        // Aims again at where the target is now; with no caster or target left, the aim from the
        // release stands.
        if (const Entity* aimedNow = by != nullptr ? by->target.Get() : nullptr)
            launched->targetPos = aimedNow->position();
        launched->Move();
        if (DarkRocksSkill* skill = self.Get()) PayloadPool::PlaySound(skill->hitSound, skill->transform());
    });
}
