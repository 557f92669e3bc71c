#include "game/skills/Airborne.h"

#include "game/entities/Entity.h"
#include "game/entities/NavmeshMovement.h"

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
