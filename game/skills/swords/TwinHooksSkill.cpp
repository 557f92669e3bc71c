/*
 * Drives the throw as a chain of tweens. The release spawns a copy of the hook and moves it with
 * hookTween, whose updates run CatchTest; a catch kills that tween and starts Pull, while a flight
 * that completes goes on to ComeBack. Both ways end in HookHome, which undoes what the release
 * changed: the hidden hook, the rope, the frozen pose and the spawned copy. EndThrow cuts the
 * chain at any stage and must run before a new throw reuses the handles.
 */
#include "game/skills/swords/TwinHooksSkill.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/tween/Tweens.h"
#include "game/entities/Entity.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
constexpr float kHookEffectSeconds = 1.5f;
// The thrown copy flies turned half a turn about its forward axis.
const glm::quat kThrowTurn = glm::angleAxis(glm::radians(-180.0f), glm::vec3(0, 0, 1));
}  // namespace

void TwinHooksSkill::OnCastingStarted() {
    // Nothing of a throw of the last cast acts on this one.
    EndThrow();
    DamageSkill::OnCastingStarted();
    eng::Transform* hand = RightHand();
    // Looked up after EndThrow, because HookHome shows the hook that this ref named during the
    // last throw; replacing the ref first could leave that hook hidden. An empty hand gives null,
    // and then there is nothing to hide.
    currentHook = hand != nullptr && hand->childCount() > 0 ? hand->GetChild(0)->gameObject() : nullptr;
    if (Entity* owner = caster.Get())
        if (AnimatorHandler* animator = owner->animator.Get()) animator->SetBool("HadTarget", false);
}

void TwinHooksSkill::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    glm::vec3 destination;
    float distance = castRange();
    if (CheckTarget()) {
        destination = owner->target->position() + PayloadPool::BodyOffset(*owner->target);
        distance = glm::distance(owner->position(), destination);
    } else {
        // Without a valid target the hook aims straight ahead, one unit above the caster's
        // position, and distance keeps the full cast range set above.
        destination = owner->position() + glm::vec3(0, 1, 0) + owner->transform()->forward() * castRange();
    }
    // 10 units at speed 20 give 0.5 s. The same time is handed on to the return and the pull, so
    // each of them lasts as long as the full throw would have, even when the catch comes early.
    const float flight = speed > 0 ? distance / speed : 0.0f;
    const glm::vec3 hand = HandPoint();
    EndThrow();
    newWeaponClone = PayloadPool::Spawn(currentWeapon.Get(), hand, transform()->rotation() * kThrowTurn);
    PayloadPool::SpawnFor(castEffect.Get(), hand, owner->transform()->rotation(), kHookEffectSeconds);
    eng::Transform* copy = newWeaponClone.transform();
    // Leaves before the pose is frozen and the held hook hidden, since without a copy no tween
    // would run to undo either.
    if (copy == nullptr) return;
    SetPoseSpeed(0);
    if (eng::GameObject* held = currentHook.Get()) held->SetActive(false);
    // The callbacks run on later frames, so they hold a ref and look the skill up again instead of
    // keeping a bare pointer.
    eng::Ref<TwinHooksSkill> self(this);
    hookTween = eng::Tweens::Move(copy, destination, flight)
                    .OnUpdate([self, flight] {
                        if (TwinHooksSkill* s = self.Get()) s->CatchTest(flight);
                    })
                    .OnComplete([self, flight] {
                        if (TwinHooksSkill* s = self.Get()) s->ComeBack(flight);
                    });
}

void TwinHooksSkill::CatchTest(float flight) {
    const eng::Transform* copy = newWeaponClone.transform();
    if (copy == nullptr) return;
    const glm::vec3 at = copy->position();
    DrawRope(at);
    // Victims are gathered first and hit afterwards, each looked up again just before its hit, so
    // one that has gone in the meantime is skipped.
    std::vector<eng::Ref<Entity>> caught;
    ForEachAttackable(at, hookRange, 0, [&caught](Entity* victim, eng::Collider*) {
        caught.emplace_back(victim);
        return true;
    });
    if (caught.empty()) return;
    // Caught: the throw ends here, and does not come back.
    hookTween.Kill();
    for (const eng::Ref<Entity>& ref : caught) {
        Entity* owner = caster.Get();
        Entity* victim = ref.Get();
        if (owner == nullptr) return;
        if (victim == nullptr) continue;
        owner->SetTarget(victim);
        Hit(victim, percentDamage());
        PlayAtCaster(impactAudio);
        Pull(victim, flight);
    }
}

// Moves the caster to where the victim stood at the catch; the destination is not updated if the
// victim moves on.
void TwinHooksSkill::Pull(Entity* victim, float flight) {
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    eng::Ref<TwinHooksSkill> self(this);
    eng::Ref<Entity> pulledTo(victim);
    moving =
        eng::Tweens::Move(owner->transform(), victim->position(), flight)
            .OnUpdate([self, pulledTo] {
                TwinHooksSkill* s = self.Get();
                const Entity* v = pulledTo.Get();
                eng::Transform* copy = s ? s->newWeaponClone.transform() : nullptr;
                if (copy == nullptr || v == nullptr) return;
                // The copy is held on the victim's body, following it, so the rope shortens as the
                // caster closes in.
                copy->SetPosition(v->position() + PayloadPool::BodyOffset(*v));
                s->DrawRope(copy->position());
            })
            .OnComplete([self, pulledTo] {
                TwinHooksSkill* s = self.Get();
                if (s == nullptr) return;
                s->HookHome();
                if (Entity* owner = s->caster.Get())
                    if (AnimatorHandler* animator = owner->animator.Get())
                        animator->SetBool("HadTarget", true);
                // The wait for the second hit starts here, at the end of the pull, and not at the
                // catch. With 0.25 s set, a pull of 0.5 s puts that hit about 0.75 s after the
                // catch.
                s->StartCoroutine(s->ReleaseDamage2thPhase(s->releaseDamageStunPhaseTime, pulledTo.Get()));
            });
}

void TwinHooksSkill::ComeBack(float flight) {
    eng::Transform* copy = newWeaponClone.transform();
    eng::Transform* hand = RightHand();
    // With no copy to move or no hand to reach, the throw is closed at once, so the pose does not
    // stay frozen.
    if (copy == nullptr || hand == nullptr) {
        HookHome();
        return;
    }
    // As a child of the hand, the copy heads for local zero and so arrives at the hand even if the
    // caster moves meanwhile.
    copy->SetParent(hand, true);
    eng::Ref<TwinHooksSkill> self(this);
    hookTween = eng::Tweens::LocalMove(copy, glm::vec3(0), flight)
                    .OnUpdate([self] {
                        TwinHooksSkill* s = self.Get();
                        const eng::Transform* back = s ? s->newWeaponClone.transform() : nullptr;
                        if (back != nullptr) s->DrawRope(back->position());
                    })
                    .OnComplete([self] {
                        if (TwinHooksSkill* s = self.Get()) s->HookHome();
                    });
}

eng::Routine TwinHooksSkill::ReleaseDamage2thPhase(float delay, Entity* target) {
    // The bare pointer is turned into a ref before the wait, because the victim may be gone by the
    // time the routine resumes.
    eng::Ref<Entity> victimRef(target);
    co_await eng::Seconds(delay);
    // Played before the victim is checked, so the sound comes even when there is no one left to
    // hit.
    PlayAtCaster(damagePhase2Audio);
    Entity* victim = victimRef.Get();
    if (victim == nullptr) co_return;
    PayloadPool::SpawnFor(stunEffect.Get(), victim->position(), victim->transform()->rotation(),
                          kHookEffectSeconds);
    Hit(victim, percentDamage(), 1, stunTime);
}

void TwinHooksSkill::OnCancelCast(bool noCooldown) {
    DamageSkill::OnCancelCast(noCooldown);
    // A refused cast threw nothing; a hook still out is the last cast's.
    if (!noCooldown) EndThrow();
}

void TwinHooksSkill::EndThrow() {
    // Read before the kills below, which end the activity it tests. When nothing is out, HookHome
    // is skipped and the pose speed and held hook are left alone.
    const bool out = hookTween.IsActive() || moving.IsActive() || newWeaponClone.IsOut();
    hookTween.Kill();
    moving.Kill();
    if (out) HookHome();
}

void TwinHooksSkill::HookHome() {
    if (eng::GameObject* held = currentHook.Get()) held->SetActive(true);
    // Zero points leave the rope with nothing to draw; the next DrawRope sets two again.
    if (eng::LineRenderer* rope = rightLine.Get()) rope->SetPositionCount(0);
    SetPoseSpeed(1);
    PayloadPool::Return(newWeaponClone);
}

eng::Transform* TwinHooksSkill::RightHand() const {
    const Entity* owner = caster.Get();
    const Equipment* gear = owner ? owner->equipment.Get() : nullptr;
    return gear ? gear->GetItemEquipTransform(EquipmentPosition::RIGHT_HAND) : nullptr;
}

// Without a caster the rope and the spawn fall back to the skill's own position.
glm::vec3 TwinHooksSkill::HandPoint() const {
    const Entity* owner = caster.Get();
    return owner ? PayloadPool::AnchorPoint(*owner, EquipmentPosition::RIGHT_HAND) : transform()->position();
}

void TwinHooksSkill::DrawRope(const glm::vec3& hook) {
    eng::LineRenderer* rope = rightLine.Get();
    if (rope == nullptr) return;
    rope->SetPositionCount(2);
    rope->SetPosition(0, hook);
    rope->SetPosition(1, HandPoint());
}

void TwinHooksSkill::SetPoseSpeed(float value) {
    if (Entity* owner = caster.Get())
        if (AnimatorHandler* animator = owner->animator.Get()) animator->SetSpeed(value);
}
