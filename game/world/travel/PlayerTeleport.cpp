/*
 * Sets the player's position between switching the joystick movement off and a coroutine that
 * switches it on again one frame later.
 */
#include "game/world/travel/PlayerTeleport.h"

void PlayerTeleport::Awake() {
    if (!Instance) Instance = this;
}

void PlayerTeleport::OnDestroy() {
    // Only the registered instance clears the reference, so destroying a later one leaves it set.
    if (Instance.Get() == this) Instance = nullptr;
}

void PlayerTeleport::OnPlayerTeleport(const glm::vec3& position) {
    if (PlayerMovement* movement = playerMovement.Get()) movement->SetEnabled(false);
    transform()->SetPosition(position);
    StartCoroutine(EnableMovementNextFrame());
}

eng::Routine PlayerTeleport::EnableMovementNextFrame() {
    co_await eng::NextFrame();
    if (PlayerMovement* movement = playerMovement.Get()) movement->SetEnabled(true);
}
