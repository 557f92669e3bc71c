#include "game/skills/swords/SwordNormalAttack.h"

#include "game/data/GameConstant.h"
#include "game/entities/Entity.h"
#include "game/framework/PoolManagerMy.h"

void SwordNormalAttack::OnCastingStarted() {
    AOESkill::OnCastingStarted();
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    const glm::vec3 at = owner->position();
    const glm::quat turn = owner->transform()->rotation();
    slashEffect1 = SpawnEffect(slashEffect1Template.Get(), at, turn);
    slashEffect2 = SpawnEffect(slashEffect2Template.Get(), at, turn);
}

void SwordNormalAttack::StartReleaseDamage() {
    ForEachInCone({}, [this](Entity* victim, eng::Collider* collider) {
        PlayAtCaster(impactAudio);
        Damage(victim);
        SpawnHitEffect(collider);
    });
}

void SwordNormalAttack::OnFinishCast() {
    AOESkill::OnFinishCast();
    ForgetSlashes();
}

void SwordNormalAttack::OnCancelCast(bool noCooldown) {
    AOESkill::OnCancelCast(noCooldown);
    // The handles read empty once their spawn is back, so a slash already
    // returned, or taken again by another swing, is left alone.
    if (eng::Pool* pool = PoolManagerMy::Get(GameConstant::GAMEEFFECT_POOL)) {
        pool->Despawn(slashEffect1);
        pool->Despawn(slashEffect2);
    }
    ForgetSlashes();
}

void SwordNormalAttack::ForgetSlashes() {
    // A later refused cast must not take back the slashes of a finished swing.
    slashEffect1 = {};
    slashEffect2 = {};
}
