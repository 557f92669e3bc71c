/*
 * Starts the heads' animation and a coroutine that times their end, while Update searches around
 * each head every frame. Both heads write to triggerEntities, which StartReleaseDamage empties, so
 * a reused object can burn the same fighters again. The caster must be set before Update does
 * anything.
 */
#include "game/skills/styles/DragonFlamesObject.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/entities/Attackables.h"
#include "game/entities/Entity.h"
#include "game/skills/SkillHits.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
constexpr float kHeadReach = 3;
constexpr float kHeadEffectSeconds = 1.5f;
constexpr size_t kHeadCount = 2;
}  // namespace

void DragonFlamesObject::StartReleaseDamage() {
    triggerEntities.clear();
    for (const eng::Ref<eng::Animator>& ref : dragonAnim)
        if (eng::Animator* animator = ref.Get()) animator->SetTrigger("TriggerDragon");
    // Stays 0 when there is no first animator, so the end effect comes without an animation's wait
    // and the return follows 1.5 s after it.
    float seconds = 0;
    // The trigger has taken its transition already: this is the attack's state.
    if (eng::Animator* first = dragonAnim.empty() ? nullptr : dragonAnim.front().Get()) {
        const eng::AnimatorStateInfo state = first->GetCurrentStateInfo(0);
        seconds = state.speed * state.length;
    }
    StartCoroutine(EndAfter(seconds));
}

eng::Routine DragonFlamesObject::EndAfter(float seconds) {
    co_await eng::Seconds(seconds);
    if (eng::ParticleSystem* end = endEffect.Get()) end->Play();
    // Update is not switched off here, so the heads can still burn newcomers during these last 1.5
    // s.
    PayloadPool::ReturnAfter(gameObject(), kHeadEffectSeconds);
}

void DragonFlamesObject::Update() {
    if (!caster) return;
    // The smaller count wins: one head in the list gives one search, and with three the third is
    // ignored.
    for (size_t i = 0; i < std::min(kHeadCount, dragonHead.size()); ++i)
        if (eng::Transform* head = dragonHead[i].Get()) ReleaseDamage(head);
}

void DragonFlamesObject::ReleaseDamage(eng::Transform* head) {
    const glm::vec3 at = head->position();
    ForEachAttackableAround(
        caster, at + glm::vec3(0, 1, 0), kHeadReach, interactLayer, [&](Entity* victim, eng::Collider*) {
            // Returning true moves on to the next collider, so a fighter already burnt does not
            // hide others behind it. This also covers a fighter with several colliders in one
            // search.
            if (Holds(triggerEntities, victim)) return true;
            eng::ParticleSystem* burst = explodeEffect.Get();
            const eng::SpawnHandle spawn = PayloadPool::SpawnFor(burst ? burst->gameObject() : nullptr, at,
                                                                 head->rotation(), kHeadEffectSeconds);
            if (auto* particles = spawn.GetComponent<eng::ParticleSystem>()) particles->Play();
            SkillHits::Damage(caster.Get(), victim, damage);
            SkillHits::Apply(victim, statusEffect.Get());
            triggerEntities.emplace_back(victim);
            return true;
        });
}
