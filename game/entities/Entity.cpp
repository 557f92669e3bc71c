/*
 * Runs the states a fighter passes through: timed stun and freeze, death with its fade, and
 * revival. Update compares the frame clock with the stored end times and lifts a stun or freeze
 * that has run out. OnDeath stops what the fighter was doing and starts the dissolve, whose
 * callback hides the model; Revive cancels that fade and restores model, bars and states. While
 * frozen, bodyMats and frozenBodys hold matching entries, index by index, that RemoveFreezeEffect
 * needs to put the materials back.
 */
#include "game/entities/Entity.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/data/GameConstant.h"
#include "game/framework/PoolManagerMy.h"
#include "game/framework/Utils.h"
#include "game/gameplay/EffectManager.h"
#include "game/items/ItemEquipment.h"
#include "game/items/ItemModel.h"
#include "game/services/SoundManager.h"

namespace {

// Emptying the handle after the despawn means an effect goes back once, however often UnStun or
// UnFreeze is called.
void ReturnToPool(eng::SpawnHandle& effect) {
    if (!effect.IsOut()) return;
    if (eng::Pool* pool = PoolManagerMy::Get(GameConstant::GAMEEFFECT_POOL)) pool->Despawn(effect);
    effect = {};
}

// Shown for the dissolve: the renderer is on and its own object is on. The
// model container above may be hidden (a dead fighter), which is what lets a
// revival reset the fade before it shows the model again.
bool ShownForDissolve(const eng::Drawable* renderer) {
    return renderer != nullptr && renderer->IsEnabled() && renderer->gameObject()->activeSelf();
}

eng::Material* FreezeMaterial() {
    EffectManager* effects = EffectManager::Instance.Get();
    return effects ? effects->freezeMat.Get() : nullptr;
}

}  // namespace

void Entity::Operations(eng::OpTable<Entity>& ops) {
    ops("OnDeath", &Entity::OnDeath);
    ops("UnStun", &Entity::UnStun);
    ops("UnFreeze", &Entity::UnFreeze);
    ops("ResetDissolve", &Entity::ResetDissolve);
}

glm::vec3 Entity::position() const {
    return transform()->position();
}

glm::vec3 Entity::center() const {
    return col ? col->bounds().center : position();
}

// With a bounds centre at y = 1 and a half height of 1 the top is at y = 2. Without a collider it
// falls back to the root position, which makes height() 0.
glm::vec3 Entity::top() const {
    if (!col) return position();
    const eng::Bounds b = col->bounds();
    return {b.center.x, b.center.y + b.extents.y, b.center.z};
}

float Entity::height() const {
    return glm::length(top() - position());
}

// A fighter without a health part counts as dead: it can neither attack, be attacked, be stunned
// nor be frozen.
bool Entity::alive() const {
    const Health* h = health.Get();
    return h != nullptr && h->current() > 0;
}

float Entity::cooldownReduce() {
    return _bonusComponents.Sum<float>(*this,
                                       [](ICooldownReduceBonus& b) { return b.GetCoolDownReduceBonus(); });
}

// 10 seconds with a reduction of 0.25 become 7.5; a reduction of 1 or more leaves no cooldown.
float Entity::GetSkillCooldown(float originCooldown) {
    return std::max(originCooldown * (1 - cooldownReduce()), 0.0f);
}

void Entity::Start() {
    InitComponents();
}

void Entity::InitComponents() {
    // Equipment goes first, so worn items and their bonuses are there when the other parts set
    // themselves up.
    if (Equipment* e = equipment.Get()) e->InitComponent(true);
    for (EntityComponent* part : gameObject()->GetComponents<EntityComponent>()) part->InitComponent(true);
    // Done after every part is set up, and whatever spawnFull says, so health starts at the final
    // maximum.
    if (Health* h = health.Get()) h->SetCurrent(h->max());
}

void Entity::Update() {
    if (AnimatorHandler* a = animator.Get()) a->SetBool("Stuning", isStuned);
    // Counted before the freeze is checked below, so the frame in which a freeze ends still adds
    // nothing.
    if (!isFreezed) entityLifeTime += eng::Time::deltaTime();
    const double now = eng::Time::time();
    if (isFreezed && now > freezeTimeEnd) UnFreeze();
    if (isStuned && now > stunTimeEnd) UnStun();
}

// Both sides must be alive and nobody hits themselves. A victim without a combat part has no
// invincible flag and can be attacked.
bool Entity::CanAttack(Entity* victim) {
    if (victim == nullptr || victim == this) return false;
    if (!victim->alive() || !alive()) return false;
    const Combat* victimCombat = victim->combat.Get();
    return victimCombat == nullptr || !victimCombat->invincible;
}

void Entity::OnAggro(Entity*) {}

void Entity::SetTarget(Entity* newTarget) {
    target = newTarget;
}

void Entity::Stun(float stunTime) {
    if (!alive()) return;
    isStuned = true;
    // The later end wins: a stun lasting until 12 is not shortened by a new one that would end at
    // 11.
    stunTimeEnd = std::max(stunTimeEnd, eng::Time::time() + stunTime);
    // A stun renewed while its effect is still out keeps that effect and takes no second one from
    // the pool.
    if (!stunEffect.IsOut())
        if (EffectManager* effects = EffectManager::Instance.Get())
            stunEffect = effects->ShowStunEffect(this);
}

void Entity::UnStun() {
    isStuned = false;
    ReturnToPool(stunEffect);
}

void Entity::Freeze(float freezeTime, float freezeChance) {
    if (!alive() || !Utils::GetResultFromProbility(freezeChance)) return;
    const double end = eng::Time::time() + freezeTime;
    // A second freeze only moves the end time. Going through the rest again would save the freeze
    // material as the body's own and lose the real one.
    if (isFreezed) {
        freezeTimeEnd = std::max(freezeTimeEnd, end);
        return;
    }
    freezeTimeEnd = end;
    isFreezed = true;
    if (AnimatorHandler* a = animator.Get()) a->SetSpeed(0);
    if (EffectManager* effects = EffectManager::Instance.Get())
        freezeEffect = effects->ShowFreezeEffect(this);
    ApplyFreezeEffect();
}

void Entity::UnFreeze() {
    // UnFreeze is called from Update, from the end of the death fade and from Revive; the guard
    // leaves the animator speed and materials of an unfrozen fighter alone.
    if (!isFreezed) return;
    ReturnToPool(freezeEffect);
    if (AnimatorHandler* a = animator.Get()) a->SetSpeed(1);
    isFreezed = false;
    RemoveFreezeEffect();
}

void Entity::ApplyFreezeEffect() {
    bodyMats.clear();
    frozenBodys.clear();
    for (const eng::Ref<eng::Drawable>& body : bodys) {
        eng::Drawable* r = body.Get();
        if (r == nullptr) continue;
        // Renderer and material are pushed together, so the same index in both lists belongs to
        // one body. They are saved even when there is no freeze material to show.
        frozenBodys.push_back(r);
        bodyMats.push_back(r->sharedMaterial());
    }
    eng::Material* freezeMat = FreezeMaterial();
    if (Equipment* e = equipment.Get())
        for (ItemEquipment* item : e->EquippedItems()) item->FreezeIt(freezeMat);
    if (freezeMat == nullptr) return;
    for (const eng::Ref<eng::Drawable>& r : frozenBodys)
        if (r) r->SetSharedMaterial(freezeMat);
}

void Entity::RemoveFreezeEffect() {
    if (Equipment* e = equipment.Get())
        for (ItemEquipment* item : e->EquippedItems()) item->UnFreeze();
    // The bodies may have been swapped while frozen: a saved material goes back
    // only to the renderer it came from; a new body keeps its own.
    const size_t saved = std::min(bodyMats.size(), frozenBodys.size());
    // If A and B were frozen and B was then swapped for C, A gets its saved material back and C
    // matches nothing.
    for (const eng::Ref<eng::Drawable>& body : bodys) {
        eng::Drawable* r = body.Get();
        if (r == nullptr) continue;
        for (size_t i = 0; i < saved; ++i)
            if (frozenBodys[i] == r) {
                r->SetSharedMaterial(bodyMats[i].Get());
                break;
            }
    }
    bodyMats.clear();
    frozenBodys.clear();
}

void Entity::OnDeath() {
    // Raised first, so listeners still find the target, the cast and the name plate as they were
    // at the moment of death.
    onDead.Invoke();
    if (Equipment* e = equipment.Get()) e->CancelCast(false);
    if (StatusEffectHandler* s = statusEffectHandler.Get()) s->OnDeath();
    SetTarget(nullptr);
    if (eng::GameObject* ui = uiComponent.Get()) ui->SetActive(false);
    if (EffectManager* effects = EffectManager::Instance.Get()) effects->ShowDeathEffect(position());
    // The callback runs half a second later, when the fighter may be gone, so it holds a handle
    // and not a bare pointer.
    eng::Ref<Entity> self(this);
    Dissolve([self] {
        Entity* e = self.Get();
        if (e == nullptr) return;
        if (eng::GameObject* model = e->modelContainer.Get()) model->SetActive(false);
        // Comes after the model is hidden, so the change back from the freeze material is not
        // seen.
        e->UnFreeze();
    });
    UnStun();
    if (eng::GameObject* s = shadow.Get()) s->SetActive(false);
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayDieSound();
}

std::vector<eng::Drawable*> Entity::DissolveRenderers() const {
    std::vector<eng::Drawable*> out;
    for (const eng::Ref<eng::Drawable>& body : bodys)
        if (ShownForDissolve(body.Get())) out.push_back(body.Get());
    if (const Equipment* e = equipment.Get())
        for (ItemEquipment* item : e->EquippedItems())
            for (const eng::Ref<ItemModel>& model : item->models) {
                if (!model) continue;
                // Inactive children are included, because a hidden model container would otherwise
                // leave out every renderer below it.
                for (eng::Drawable* r : model->gameObject()->GetComponentsInChildren<eng::Drawable>(true))
                    if (ShownForDissolve(r)) {
                        out.push_back(r);
                        break;
                    }
            }
    return out;
}

void Entity::Dissolve(std::function<void()> callback) {
    // A fade still running is dropped together with its callback, so two fades never write the
    // same material.
    for (eng::TweenHandle& t : dissolveTweens) t.Kill();
    dissolveTweens.clear();
    const std::vector<eng::Drawable*> renderers = DissolveRenderers();
    if (renderers.empty()) return;
    // One end callback for all fades: it runs when the last one completes.
    auto left = std::make_shared<size_t>(renderers.size());
    // Counter and callback are shared by all the tweens. With three renderers, one of them without
    // a material, the count drops to 2 and the second fade to finish runs the callback.
    auto done = std::make_shared<std::function<void()>>(std::move(callback));
    for (eng::Drawable* r : renderers) {
        eng::Ref<eng::Material> mat(r->material());
        if (!mat) {
            --*left;
            continue;
        }
        // The tween holds the material by handle, so one destroyed during the fade is skipped.
        eng::TweenHandle tween = eng::Tweens::Value<float>(0.0f, 1.0f, 0.5f, [mat](float value) {
            if (eng::Material* m = mat.Get()) m->SetFloat("_Dissolve", value);
        });
        tween.SetEase(eng::Ease::Linear).SetOwner(this).OnComplete([left, done] {
            if (--*left == 0 && *done) (*done)();
        });
        dissolveTweens.push_back(tween);
    }
}

// Writes the value each fade starts from, so the renderers show fully again.
void Entity::ResetDissolve() {
    for (eng::Drawable* r : DissolveRenderers())
        if (eng::Material* m = r->material()) m->SetFloat("_Dissolve", 0);
}

void Entity::Revive(float healthPercentage, float manaPercentage, bool) {
    // A fade still running would finish the death after the revival and hide the model again.
    for (eng::TweenHandle& t : dissolveTweens) t.Kill();
    dissolveTweens.clear();
    ResetDissolve();
    if (eng::GameObject* s = shadow.Get()) s->SetActive(true);
    if (eng::GameObject* model = modelContainer.Get()) model->SetActive(true);
    if (eng::GameObject* ui = uiComponent.Get()) ui->SetActive(true);
    // Both percentages are fractions: 0.5 of a maximum of 200 gives 100.
    if (Health* h = health.Get())
        h->SetCurrent(eng::RoundToInt(static_cast<double>(h->max()) * healthPercentage));
    if (Mana* m = mana.Get()) m->SetCurrent(eng::RoundToInt(static_cast<double>(m->max()) * manaPercentage));
    // A fighter that died stunned or frozen comes back free: the state
    // machines read the end times, which the death left standing.
    stunTimeEnd = 0;
    freezeTimeEnd = 0;
    UnStun();
    UnFreeze();
    // Raised last, so listeners meet a fighter that is visible, has its bars set and is free of
    // stun and freeze.
    onRevive.Invoke();
}

void Entity::SetAnimator(const std::vector<eng::AnimatorController*>& controllers) {
    if (AnimatorHandler* a = animator.Get()) a->SetAnimator(controllers);
}
