/*
 * Only the direct parent is searched for the giver; without a parent, or without its own sphere,
 * that half is skipped.
 */
#include "game/world/NpcTriggerQuest.h"

#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"

void NpcTriggerQuest::Start() {
    if (const eng::Transform* parent = transform()->parent())
        npcQuest = parent->gameObject()->GetComponent<NpcQuest>();
    if (eng::SphereCollider* sphere = gameObject()->GetComponent<eng::SphereCollider>()) {
        sphere->SetIsTrigger(true);
        sphere->SetRadius(triggerRange);
    }
}
