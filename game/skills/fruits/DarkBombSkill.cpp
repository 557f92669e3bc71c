/*
 * Adds a timed foot mark to the inherited cast, placed once at the caster's position when casting
 * starts.
 */
#include "game/skills/fruits/DarkBombSkill.h"

#include "game/entities/Entity.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
constexpr float kDarkBombFootLift = 0.1f;
// The mark stays as long as the raise after the release.
constexpr float kDarkBombFootExtra = 0.25f;
}  // namespace

void DarkBombSkill::OnCastingStarted() {
    FlameDestroyerSkill::OnCastingStarted();
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    const eng::Transform* body = owner->transform();
    // A release at 0.5 s with a hold of 1 s would keep the mark for 1.75 s.
    PayloadPool::SpawnFor(footEffectTemplate.Get(), body->position() + glm::vec3(0, kDarkBombFootLift, 0),
                          body->rotation(),
                          releaseDamageTime + static_cast<float>(holdTime) + kDarkBombFootExtra);
}
