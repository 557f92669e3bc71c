/*
 * Places the shadow at the player's groundPos and scales it by altitude.
 */
#include "game/player/PlayerShadow.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "game/player/Player.h"

void PlayerShadow::LateUpdate() {
    const Player* p = player.Get();
    if (p == nullptr) return;
    transform()->SetPosition(p->groundPos);
    // At altitude 5 the scale is 1 - 0.6 = 0.4.
    if (eng::GameObject* v = view.Get())
        v->transform()->SetLocalScale(glm::vec3(std::clamp(1 - kShrinkPerUnit * p->altitude, 0.0f, 1.0f)));
}
