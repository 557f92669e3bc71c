/*
 * Puts a copy of the status effect's object on a fighter and tells it whom it belongs to. The
 * `effect` field only permits the spawn; the object copied comes from `data`.
 */
#include "game/skills/BuffSkill.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/entities/Entity.h"

void BuffSkill::SpawnEffect(Entity* effectCaster, Entity* spawnTarget) {
    if (!effect || spawnTarget == nullptr) return;
    const StatusEffectData* definition = data.Get();
    eng::GameObject* original = definition ? definition->skillEffect.Get() : nullptr;
    if (original == nullptr) return;
    eng::GameObject* copy = eng::Instantiate(original, spawnTarget->position(), glm::quat(1, 0, 0, 0));
    if (copy == nullptr) return;
    // A copy without this component still stays in the scene, just untold.
    if (BuffSkillEffect* spawned = copy->GetComponent<BuffSkillEffect>()) {
        spawned->target = spawnTarget;
        spawned->caster = effectCaster;
        spawned->buffName = gameObject()->name();
    }
}
