#include "game/skills/Airborne.h"

#include "engine/tween/Tweens.h"
#include "game/entities/Entity.h"
#include "game/entities/NavmeshMovement.h"
#include "game/framework/Utils.h"

namespace {
NavmeshMovement* MeshWalk(Entity* fighter) {
    return fighter != nullptr ? dynamic_cast<NavmeshMovement*>(fighter->movement.Get()) : nullptr;
}
}  // namespace

void Airborne::TakeOff(Entity* fighter) {
    NavmeshMovement* walk = MeshWalk(fighter);
    if (walk == nullptr) return;
    walk->EnableController(false);
    // Counted as in the air, so it casts nothing else until it lands.
    walk->grounded = false;
}

void Airborne::Land(Entity* fighter) {
    NavmeshMovement* walk = MeshWalk(fighter);
    if (walk == nullptr) return;
    walk->grounded = true;
    // A fighter that died up there keeps its agent off until it revives.
    if (!fighter->alive()) return;
    // Switched on first, so the warp puts the fighter on the mesh, not where it hangs.
    walk->EnableController(true);
    walk->Warp(walk->transform()->position());
}

eng::TweenHandle Airborne::Fall(Entity* fighter, float seconds) {
    if (MeshWalk(fighter) == nullptr) return {};
    eng::Transform* body = fighter->transform();
    const float ground = Utils::NavMeshClosestPoint(body->position()).y;
    eng::Ref<Entity> faller(fighter);
    return eng::Tweens::MoveY(body, ground, seconds).SetEase(eng::Ease::Linear).OnComplete([faller] {
        Land(faller.Get());
    });
}
