// The player's movement: the character capsule driven by the joystick
// relative to the camera, turning toward the way it goes, jumping, gravity
// with a fall-speed limit, ground probes, the landing effect, the return to
// the respawn point after a fall off the island, warping, and the camera's
// yaw that the camera pad turns. During automatic walks the player's
// autoMovement moves it and this part stands still.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "game/entities/Movement.h"
#include "game/services/SoundManager.h"

class Player;

class PlayerMovement : public Movement {
    ENG_TYPE(PlayerMovement, Movement)
public:
    // Below this height the player, falling, is put back at the respawn point.
    static constexpr float kFallLimit = -10;
    static constexpr float kCameraPitch = 22.5f;
    // The joystick counts as in use above this deflection.
    static constexpr float kDeadZone = 0.2f;

    eng::Ref<Player> player;
    eng::Ref<eng::CharacterController> characterController;
    eng::Ref<eng::Transform> m_camera;
    // What the game camera follows; it keeps cameraYaw in the world.
    eng::Ref<eng::Transform> cameraTarget;
    float cameraYaw = 0;
    float rotationSpeed = 10;
    float jumpSpeed = 9;
    float gravity = -25;
    float groundOffset = 0.25f;
    float cameraSensitive = 0.25f;
    bool enableGravity = true;
    // Units per second: x and z from the joystick, y from jumps and gravity.
    glm::vec3 direction{0};
    eng::LayerMask groundLayer;
    glm::vec2 dragStart{0};
    float yawAtDragStart = 0;
    bool allowControl = true;
    // 0 on the ground, minus the seconds spent in the air.
    float accelerationY = 0;
    SoundManager::Clip jumpClip;
    std::vector<eng::Ref<eng::Transform>> groundChecker;
    eng::Ref<eng::GameObject> smokeEffect;

    template <class V>
    void Visit(V& v) {
        Movement::Visit(v);
        v("player", player);
        v("characterController", characterController);
        v("cameraTarget", cameraTarget);
        v("rotationSpeed", rotationSpeed);
        v("jumpSpeed", jumpSpeed);
        v("gravity", gravity);
        v("groundOffset", groundOffset);
        v("cameraSensitive", cameraSensitive);
        v("enableGravity", enableGravity);
        v("jumpClip", jumpClip);
        v("groundChecker", groundChecker);
        v("smokeEffect", smokeEffect);
    }
    static void Operations(eng::OpTable<PlayerMovement>& ops);

    void InitComponent(bool active) override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // Switches the player's autoMovement agent on or off.
    void EnableController(bool enable) override;
    bool IsMoving() override;
    // Also while an automatic walk runs.
    bool notMoveable() override;
    void Navigate(const glm::vec3& destination, float stoppingDistance) override;
    void Warp(const glm::vec3& position) override;
    // Control stays off until AllowController(true) or a warp.
    void Stop() override;

    // The joystick is in use.
    bool InputMoving() const;
    void OnJumpButton();
    void OnTouchDownCameraControl(glm::vec2 screenPos);
    void OnTouchDragCameraControl(glm::vec2 screenPos);
    void AllowController(bool allow);
    bool AllowMoving() const;

private:
    bool ProbeGround(bool wasGrounded);
    void PlaceCameraTarget();
    void StopControl();
    eng::Routine EnableControlNextFrame();
    eng::Routine AgentOffNextFrame();
    void SetControllerOn(bool on);
    bool Frozen() const;
    bool Stunned() const;
};

// The player and its parts refer to each other; see the end of Entity.h.
#include "game/player/Player.h"
