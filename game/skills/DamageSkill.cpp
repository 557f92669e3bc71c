#include "game/skills/DamageSkill.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "game/entities/Entity.h"
#include "game/framework/Utils.h"
#include "game/player/Player.h"

void DamageSkill::OnCastingStarted() {
    BaseSkill::OnCastingStarted();
    SwitchOnPlayerAutoAttack();
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    const bool hasTarget = CheckTarget();
    if (hasTarget)
        direction = Utils::Direction2D(owner->position(), owner->target->position());
    else
        direction = owner->transform()->forward() * castRange();
    if (lookAtTarget && hasTarget) {
        // Yaw only: the caster stays upright.
        const glm::vec3 flat = Utils::Direction2D(owner->position(), owner->target->position());
        if (flat.x != 0 || flat.z != 0) {
            const float yaw = std::atan2(flat.x, flat.z);
            owner->transform()->SetRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
        }
    }
}

void DamageSkill::OnFinishCast() {
    BaseSkill::OnFinishCast();
    SwitchOnPlayerAutoAttack();
}

void DamageSkill::SwitchOnPlayerAutoAttack() {
    if (!autoAttack) return;
    if (Player* player = dynamic_cast<Player*>(caster.Get())) player->autoAttack = true;
}
