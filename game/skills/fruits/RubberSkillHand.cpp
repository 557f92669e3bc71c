/*
 * Carries one punch from spawn to return: SpawnLimb takes a limb from the pool, ShowCastEffect
 * opens the punch, Stretch changes the reach, TriggerEvent turns contacts into damage and
 * ReturnEffect hides the limb. The caster must be set before contacts count, since TriggerEvent
 * ignores them without one. Stretch and OnDisable share motion, the handle of the tween in
 * progress.
 */
#include "game/skills/fruits/RubberSkillHand.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/entities/Combat.h"
#include "game/entities/Entity.h"
#include "game/skills/payloads/PayloadPool.h"

void RubberSkillHand::ShowCastEffect() {
    // Emptied before the limb is shown, so fighters hit by an earlier punch can be hit by this
    // one.
    ClearTrigger();
    if (eng::GameObject* limb = handCube.Get()) limb->SetActive(true);
    for (const eng::Ref<eng::ParticleSystem>& ps : castEffect)
        if (eng::ParticleSystem* p = ps.Get()) {
            p->gameObject()->SetActive(true);
            p->Play(false);
        }
}

void RubberSkillHand::ReturnEffect() {
    if (eng::GameObject* limb = handCube.Get()) limb->SetActive(false);
    for (const eng::Ref<eng::ParticleSystem>& ps : returnEffect)
        if (eng::ParticleSystem* p = ps.Get()) {
            p->gameObject()->SetActive(true);
            p->Play(false);
        }
}

void RubberSkillHand::ClearTrigger() {
    triggerEntities.clear();
}

void RubberSkillHand::TriggerEvent(eng::Collider* other) {
    Entity* owner = caster.Get();
    Entity* victim = other != nullptr ? other->GetComponentInParent<Entity>() : nullptr;
    if (owner == nullptr || victim == nullptr || Holds(triggerEntities, victim) || !owner->CanAttack(victim))
        return;
    PayloadPool::PlaySound(impactAudio, transform());
    // Listed before the damage is dealt, so a contact arriving during the hit already finds the
    // victim here.
    triggerEntities.emplace_back(victim);
    const eng::Ref<Entity> hit(victim);
    if (Combat* combat = owner->combat.Get()) combat->DealDamageAt(victim, damage, 0, 0);
    // The hit may have removed the victim or the caster, so both are looked up again before their
    // positions are used.
    if (const Entity* still = hit.Get(); still != nullptr && owner == caster.Get())
        PayloadPool::SpawnFor(explodeTemplate.Get(), still->position() + PayloadPool::BodyOffset(*still),
                              owner->transform()->rotation(), explodeDuration);
}

eng::TweenHandle RubberSkillHand::Stretch(float reach, float seconds, eng::Transform* anchor) {
    // Two running tweens would both write the X scale; with the old one killed, the new stretch
    // starts from the reach it had got to.
    motion.Kill();
    motion = eng::Tweens::ScaleX(transform(), reach, seconds);
    if (anchor != nullptr) {
        eng::Ref<eng::Transform> hand(anchor);
        eng::Ref<RubberSkillHand> self(this);
        // Runs as the tween advances, so the fist keeps up with a moving hand.
        motion.OnUpdate([self, hand] {
            RubberSkillHand* s = self.Get();
            const eng::Transform* h = hand.Get();
            if (s != nullptr && h != nullptr) s->transform()->SetPosition(h->position());
        });
    }
    return motion;
}

eng::SpawnHandle RubberSkillHand::SpawnLimb(eng::GameObject* limb, const Entity& caster,
                                            const eng::Transform& anchor) {
    // For a caster with no rotation, the limb's X axis (1, 0, 0) turns to (0, 0, 1).
    const glm::quat turn =
        glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0)) * caster.transform()->rotation();
    eng::SpawnHandle spawn = PayloadPool::Spawn(limb, anchor.position(), turn);
    // A limb cut short in its last use comes back stretched.
    if (eng::Transform* tf = spawn.transform()) tf->SetLocalScale(glm::vec3(1));
    return spawn;
}

void RubberSkillHand::OnDisable() {
    // Back in the pool: nothing of this use moves it again.
    motion.Kill();
}
