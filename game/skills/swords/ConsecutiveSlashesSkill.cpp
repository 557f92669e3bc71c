#include "game/skills/swords/ConsecutiveSlashesSkill.h"

#include "game/entities/Entity.h"
#include "game/skills/SkillHits.h"

void ConsecutiveSlashesSkill::ApplyDamage() {
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    SkillHits::ForEachEntity(
        SkillHits::Cone(*owner, castRange(), affectedAngle, interactLayer),
        [this](Entity* victim, eng::Collider*) { SkillHits::Damage(caster.Get(), victim, percentDamage()); });
}
