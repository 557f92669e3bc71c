/*
 * Spawns one blast object at the caster's position and starts three timers from the same moment:
 * the blast's own delay, its return to the pool and the sound. The return must not come before the
 * blast, so one check serves both loading, where a failure is logged, and the release, which then
 * stops short.
 */
#include "game/skills/fruits/GlacialEpochSkill.h"

#include <string>

#include "game/entities/Entity.h"
#include "game/skills/payloads/Explode.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
bool GlacialBlastOutlivesItsDelay(float explodeDuration, float effectDelay) {
    // Equal times pass: 0.5 with a delay of 0.5 is accepted, 0.4 is refused.
    return !(explodeDuration < effectDelay);
}
}  // namespace

void GlacialEpochSkill::OnFieldsRead() {
    if (!GlacialBlastOutlivesItsDelay(explodeDuration, effectDelay))
        PayloadPool::LogRefused(*this, "explodeDuration is " + PayloadPool::Number(explodeDuration) +
                                           ", below effectDelay " + PayloadPool::Number(effectDelay));
}

void GlacialEpochSkill::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    Entity* owner = caster.Get();
    if (owner == nullptr || !GlacialBlastOutlivesItsDelay(explodeDuration, effectDelay)) return;
    eng::SpawnHandle spawn =
        PayloadPool::Spawn(explode.Get(), owner->position(), owner->transform()->rotation());
    auto* blast = spawn.GetComponent<Explode>();
    if (blast == nullptr) return;
    blast->SetExplodeInfo(owner, explodeRange, percentDamage(), isAoe, interactLayer, canFreeze, freezeTime,
                          freezeChange, nullptr);
    // The damage and freeze values are set before this call starts the delay.
    blast->OnExplode(effectDelay);
    PayloadPool::ReturnAfter(spawn.gameObject(), explodeDuration);
    StartCoroutine(SoundAfter(effectDelay));
}

eng::Routine GlacialEpochSkill::SoundAfter(float seconds) {
    co_await eng::Seconds(seconds);
    PlayAtCaster(impactAudio);
}
