/*
 * Deals one slash of the series, measured from where the caster stands at that moment.
 */
#include "game/skills/swords/ConsecutiveSlashesSkill.h"

#include "game/entities/Entity.h"
#include "game/skills/SkillHits.h"

void ConsecutiveSlashesSkill::ApplyDamage() {
    Entity* owner = caster.Get();
    // A cone of no opening holds nobody.
    if (owner == nullptr || !(affectedAngle > 0)) return;
    // The all-round strikes pass an angle of 0 here, so an unset cone must not get this far.
    ForEachAttackable(owner->position(), castRange(), affectedAngle, [this](Entity* victim, eng::Collider*) {
        SkillHits::Damage(caster.Get(), victim, percentDamage());
        return true;
    });
}
