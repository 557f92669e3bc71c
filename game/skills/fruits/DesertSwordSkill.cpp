#include "game/skills/fruits/DesertSwordSkill.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/entities/Entity.h"
#include "game/framework/Utils.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
constexpr float kSandWaveAhead = 2;
}  // namespace

void DesertSwordSkill::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    triggerEntities.clear();
    if (const Entity* owner = caster.Get()) {
        const eng::Transform* body = owner->transform();
        PayloadPool::SpawnFor(effect.Get(), body->position() + body->forward() * kSandWaveAhead,
                              body->rotation(), lifeTime);
    }
    range = 0;
    castSkill = true;
}

void DesertSwordSkill::Update() {
    const float reach = castRange();
    Entity* owner = caster.Get();
    if (!castSkill || !(range < reach) || owner == nullptr) return;
    // A wave without a growing time reaches its whole range at once.
    range += effectTime > 0 ? eng::Time::deltaTime() * reach / effectTime : reach;
    const eng::Transform* body = owner->transform();
    const glm::vec3 from = body->position();
    const glm::vec3 facing = body->forward();
    // Held by handle: a hit may kill, and a death may take colliders with it.
    std::vector<eng::Ref<eng::Collider>> found;
    for (eng::Collider* c : eng::Physics::OverlapSphere(from, range, interactLayer)) found.emplace_back(c);
    for (const eng::Ref<eng::Collider>& ref : found) {
        eng::Collider* c = ref.Get();
        Entity* victim = c != nullptr ? c->GetComponentInParent<Entity>() : nullptr;
        // Only the fighter's body counts; whether it may be hurt is the hit's to say.
        if (victim == nullptr || victim->col.Get() != c || Holds(triggerEntities, victim)) continue;
        if (!Utils::CheckInCone(from, facing, c->transform()->position(), affectedAngle)) continue;
        Hit(victim, percentDamage());
        triggerEntities.emplace_back(victim);
    }
}
