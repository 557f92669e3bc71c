// Moves the player to a place with the joystick movement off for one frame,
// so the character controller does not carry it back.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Serialize.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/player/PlayerMovement.h"

class PlayerTeleport : public eng::Behaviour {
    ENG_TYPE(PlayerTeleport, eng::Behaviour)
public:
    // The first one made; later ones leave it.
    static inline eng::Ref<PlayerTeleport> Instance;

    eng::Ref<eng::NavMeshAgent> playerNavMesh;
    eng::Ref<PlayerMovement> playerMovement;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("playerNavMesh", playerNavMesh);
        v("playerMovement", playerMovement);
    }

    void Awake() override;
    void OnDestroy() override;
    void OnPlayerTeleport(const glm::vec3& position);

private:
    eng::Routine EnableMovementNextFrame();
};
