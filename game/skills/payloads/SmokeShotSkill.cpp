/*
 * Launches one smoke shot per release, with Shot supplying the values that derived skills may
 * change.
 */
#include "game/skills/payloads/SmokeShotSkill.h"

void SmokeShotSkill::StartReleaseDamage() {
    ProjectileSkill::StartReleaseDamage();
    SmokeProjectile::Fire(*this, airSlashTemplate.Get(), energyEffectTemplate.Get(), Shot());
}

SmokeProjectile::Launch SmokeShotSkill::Shot() const {
    return {percentDamage(), false, nullptr};
}
