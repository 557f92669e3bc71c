/*
 * Moves the player by a velocity kept in direction. Each Update first applies the velocity left by
 * the previous frame or a jump, then finds the ground, and then works out gravity and the
 * horizontal speed for the next frame. PlayerInput supplies the stick, and allowControl, freezing
 * and stunning decide whether it counts. An automatic walk makes notMoveable true, which skips the
 * whole of Update. LateUpdate then turns the camera target against the body's rotation.
 */
#include "game/player/PlayerMovement.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/gameplay/EffectManager.h"
#include "game/player/Player.h"

void PlayerMovement::Operations(eng::OpTable<PlayerMovement>& ops) {
    ops("OnJumpButton", &PlayerMovement::OnJumpButton);
    ops("AllowController", &PlayerMovement::AllowController);
    ops("Stop", &PlayerMovement::Stop);
}

void PlayerMovement::InitComponent(bool active) {
    Movement::InitComponent(active);
    grounded = true;
}

void PlayerMovement::Start() {
    groundLayer = eng::LayerMask::GetMask({"Ground"});
    cameraYaw = transform()->eulerAngles().y;
    if (eng::Camera* cam = eng::Camera::main()) m_camera = cam->transform();
    grounded = true;
}

bool PlayerMovement::Frozen() const {
    const Entity* e = entity.Get();
    return e != nullptr && e->isFreezed;
}

bool PlayerMovement::Stunned() const {
    const Entity* e = entity.Get();
    return e != nullptr && e->isStuned;
}

bool PlayerMovement::notMoveable() {
    const Player* p = player.Get();
    if (p != nullptr && p->usingAutoMovement) return true;
    return Movement::notMoveable();
}

bool PlayerMovement::IsMoving() {
    return glm::length(direction) > 0;
}

void PlayerMovement::Navigate(const glm::vec3&, float) {}

// Acts on the autoMovement part, whereas SetControllerOn switches the character capsule.
void PlayerMovement::EnableController(bool enable) {
    const Player* p = player.Get();
    if (NavmeshMovement* walk = p ? p->autoMovement.Get() : nullptr) walk->EnableController(enable);
}

bool PlayerMovement::InputMoving() const {
    const Player* p = player.Get();
    const PlayerInput* in = p ? p->input.Get() : nullptr;
    return in != nullptr && glm::length(in->inputDirection) > kDeadZone;
}

bool PlayerMovement::ProbeGround(bool wasGrounded) {
    // A grounded player gets rays twice as long, 0.5 instead of 0.25 by default, so small steps
    // and downhill slopes do not count as leaving the ground.
    const float reach = wasGrounded ? 2 * groundOffset : groundOffset;
    for (const eng::Ref<eng::Transform>& probe : groundChecker) {
        const eng::Transform* at = probe.Get();
        if (at == nullptr) continue;
        eng::RaycastHit hit;
        // One probe that hits is enough; with no probes the answer is false.
        if (eng::Physics::Raycast(at->position(), {0, -1, 0}, hit, reach, groundLayer)) return true;
    }
    return false;
}

void PlayerMovement::Update() {
    if (notMoveable()) return;
    const float dt = eng::Time::deltaTime();
    eng::CharacterController* cc = characterController.Get();
    if (cc != nullptr) cc->Move(direction * dt);

    const bool wasGrounded = grounded;
    // A missing or disabled capsule leaves the decision to the probes.
    bool now = cc != nullptr && cc->isActiveAndEnabled() && cc->isGrounded();
    if (!now) {
        now = ProbeGround(wasGrounded);
        // Walking off a ledge starts the fall from rest.
        if (!now && wasGrounded && direction.y < 0) direction.y = 0;
    }
    if (now && !wasGrounded)
        if (EffectManager* effects = EffectManager::Instance.Get())
            effects->ShowGroundedEffect(transform()->position());
    grounded = now;
    if (eng::GameObject* smoke = smokeEffect.Get()) smoke->SetActive(grounded);
    accelerationY = grounded ? 0 : accelerationY - dt;

    if (enableGravity) {
        // With gravity -25 and a 0.02 s frame the speed changes by -0.5 per frame and never goes
        // below -25. This runs on the ground too, pressing the capsule down, which is why leaving
        // a ledge has to reset the speed above.
        direction.y = std::max(direction.y + gravity * dt, gravity);
        if (!grounded && transform()->position().y < kFallLimit)
            if (Player* p = player.Get()) p->BackToVillage();
    } else {
        // Without gravity any vertical speed, a jump's included, is cleared every frame.
        direction.y = 0;
    }

    glm::vec3 stick(0);
    const Player* p = player.Get();
    if (const PlayerInput* in = p ? p->input.Get() : nullptr)
        if (!Frozen() && !Stunned() && allowControl) stick = {in->inputDirection.x, 0, in->inputDirection.y};
    const float b = glm::length(stick);
    const float c = std::min(b, 1.0f);
    if (b > kDeadZone) {
        glm::vec3 forward{0, 0, 1};
        if (!m_camera)
            if (eng::Camera* cam = eng::Camera::main()) m_camera = cam->transform();
        if (const eng::Transform* cam = m_camera.Get()) {
            // The line from camera to player, flattened so that the camera's pitch does not affect
            // the walking direction.
            forward = transform()->position() - cam->position();
            forward.y = 0;
            // With the camera straight above or below the player that line has no horizontal part,
            // so the camera's own forward is used. It may be tilted, hence the second flattening.
            if (glm::dot(forward, forward) < 1e-10f) forward = cam->forward();
            forward.y = 0;
        }
        // LookRotation(stick) is the turn from +z to the stick, applied here to the camera's
        // heading. With forward (0, 0, 1), a stick pushed to (1, 0, 0) gives (1, 0, 0).
        glm::vec3 way = eng::LookRotation(stick) * forward;
        way = glm::dot(way, way) > 1e-12f ? glm::normalize(way) : glm::vec3(0, 0, 1);
        const float speed = moveSpeed();
        direction.x = way.x * c * speed;
        direction.z = way.z * c * speed;
        const glm::vec3 flat(direction.x, 0, direction.z);
        if (glm::dot(flat, flat) > 1e-12f) {
            // At rotationSpeed 10 and a 0.02 s frame the body covers 0.2 of the remaining turn.
            // The clamp keeps frames longer than 0.1 s from turning past the target.
            const float t = std::clamp(rotationSpeed * dt, 0.0f, 1.0f);
            transform()->SetRotation(glm::slerp(transform()->rotation(), eng::LookRotation(flat), t));
        }
    } else {
        // Horizontal motion stops at once, with no slowing down; direction.y is left to gravity
        // and jumps.
        direction.x = 0;
        direction.z = 0;
    }

    if (const Entity* e = entity.Get())
        if (AnimatorHandler* a = e->animator.Get()) {
            // This is the stick's strength from 0 to 1, not units per second.
            a->SetFloat("Speed", c);
            a->SetFloat("DirY", accelerationY);
            a->SetBool("Grounded", grounded);
        }
}

void PlayerMovement::LateUpdate() {
    // Runs after Update has turned the body, so the correction uses this frame's rotation.
    PlaceCameraTarget();
}

void PlayerMovement::PlaceCameraTarget() {
    eng::Transform* target = cameraTarget.Get();
    if (target == nullptr) return;
    const glm::vec3 own = transform()->eulerAngles();
    // For a target parented to this object, cameraYaw 90 and a body yaw of 30 give a local 60, and
    // 30 + 60 is 90 again in the world. Without the subtraction the camera would swing with every
    // turn of the body.
    target->SetLocalEulerAngles({kCameraPitch, cameraYaw - own.y, -own.z});
}

void PlayerMovement::OnJumpButton() {
    if (!grounded || notMoveable() || Frozen() || Stunned() || !allowControl) return;
    // Downward speed is dropped first and the result is capped, so the jump is equally strong from
    // any state: with jumpSpeed 9, both -25 and 4 become 9.
    direction.y = std::min(jumpSpeed, std::max(direction.y, 0.0f) + jumpSpeed);
    if (const Entity* e = entity.Get())
        if (AnimatorHandler* a = e->animator.Get()) a->SetTrigger("Jumping");
    if (jumpClip)
        if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayEntitySound(jumpClip, 1, nullptr);
    StartCoroutine(AgentOffNextFrame());
}

eng::Routine PlayerMovement::AgentOffNextFrame() {
    co_await eng::NextFrame();
    EnableController(false);
}

void PlayerMovement::OnTouchDownCameraControl(glm::vec2 screenPos) {
    dragStart = screenPos;
    yawAtDragStart = cameraYaw;
}

void PlayerMovement::OnTouchDragCameraControl(glm::vec2 screenPos) {
    // Measured from the start of the drag rather than added up per event: 100 to the right at 0.25
    // is 25 degrees. Vertical movement has no effect.
    cameraYaw = yawAtDragStart + (screenPos.x - dragStart.x) * cameraSensitive;
}

void PlayerMovement::SetControllerOn(bool on) {
    if (eng::CharacterController* cc = characterController.Get()) cc->SetEnabled(on);
}

void PlayerMovement::StopControl() {
    allowControl = false;
    SetControllerOn(false);
}

eng::Routine PlayerMovement::EnableControlNextFrame() {
    co_await eng::NextFrame();
    allowControl = true;
    SetControllerOn(true);
}

// The capsule and control go off before the position changes and return together one frame later,
// even if control was off before the warp.
void PlayerMovement::Warp(const glm::vec3& position) {
    StopControl();
    const Player* p = player.Get();
    NavmeshMovement* walk = p ? p->autoMovement.Get() : nullptr;
    const eng::NavMeshAgent* agent = walk ? walk->agent.Get() : nullptr;
    // An active agent is moved through its own Warp; otherwise the transform is set directly.
    if (agent != nullptr && agent->isActiveAndEnabled())
        walk->Warp(position);
    else
        transform()->SetPosition(position);
    StartCoroutine(EnableControlNextFrame());
}

void PlayerMovement::Stop() {
    allowControl = false;
    const Player* p = player.Get();
    if (NavmeshMovement* walk = p ? p->autoMovement.Get() : nullptr) walk->Stop();
    StopControl();
}

void PlayerMovement::AllowController(bool allow) {
    if (allow)
        StartCoroutine(EnableControlNextFrame());
    else
        StopControl();
}

// Does not ask about usingAutoMovement, so it can be true during an automatic walk.
bool PlayerMovement::AllowMoving() const {
    return !Frozen() && !Stunned() && allowControl;
}
