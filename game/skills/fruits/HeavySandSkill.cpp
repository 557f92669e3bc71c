/*
 * Spawns the sand object at the caster, gives it its settings and starts it. HeavySandFault is the
 * single test for both loading and release: loading logs its text, and the release stops on any
 * text at all. The division by the tick count is therefore never reached with a count below 1.
 */
#include "game/skills/fruits/HeavySandSkill.h"

#include <string>

#include "game/entities/Entity.h"
#include "game/skills/payloads/HeavySandExplode.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
// An empty string means the settings are usable. The count is tested first, so a skill with both
// values wrong reports only the count.
std::string HeavySandFault(float duration, int32_t count) {
    if (count < 1) return "releaseDamageCount is " + std::to_string(count) + ", below 1";
    if (!(duration > 0)) return "explodeDuration is " + PayloadPool::Number(duration) + ", not above 0";
    return {};
}
}  // namespace

void HeavySandSkill::OnFieldsRead() {
    if (const std::string fault = HeavySandFault(explodeDuration, releaseDamageCount); !fault.empty())
        PayloadPool::LogRefused(*this, fault);
}

void HeavySandSkill::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    Entity* owner = caster.Get();
    if (owner == nullptr || !HeavySandFault(explodeDuration, releaseDamageCount).empty()) return;
    const eng::Transform* body = owner->transform();
    auto* sand = PayloadPool::Spawn(explode.Get(), body->position(), body->rotation())
                     .GetComponent<HeavySandExplode>();
    if (sand == nullptr) return;
    // With 4 ticks each one carries a quarter of percentDamage().
    sand->HeavySandExplodeInfo(owner, castRange(), percentDamage() / static_cast<float>(releaseDamageCount),
                               isAoe, explodeDuration, releaseDamageCount, impactAudio);
    sand->StartReleaseDame();
}
