/*
 * Turns a press into an Npc interaction. Update takes the first press of the frame, casts a ray
 * through the main camera, drops the press if the interface covers it, and finally checks the
 * distance between player and Npc.
 */
#include "game/player/PlayerInteraction.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/framework/Utils.h"
#include "game/ui/hud/InteractPad.h"
#include "game/world/Npc.h"

bool PlayerInteraction::OverInterface(glm::vec2 screen) {
    // The HUD's camera pad lies under every other control and over the whole
    // world: a tap that lands only on it is a tap on the world.
    const std::vector<eng::RaycastResult> hits = eng::EventSystem::current().RaycastAll(screen);
    // Only the front hit counts, so a control lying above the pad still blocks the tap.
    return !hits.empty() && hits.front().gameObject->GetComponent<InteractPad>() == nullptr;
}

std::vector<glm::vec2> PlayerInteraction::PointerDowns() {
    std::vector<glm::vec2> downs;
    const std::vector<eng::Touch>& touches = eng::Input::touches();
    for (const eng::Touch& t : touches)
        if (t.phase == eng::TouchPhase::Began) downs.push_back(t.position);
    // The mouse is read only when there are no touches at all, so a touch that is also reported as
    // a mouse press is not counted twice.
    if (touches.empty() && eng::Input::GetMouseButtonDown(0)) downs.push_back(eng::Input::mousePosition());
    return downs;
}

void PlayerInteraction::Update() {
    const std::vector<glm::vec2> downs = PointerDowns();
    if (downs.empty()) return;
    const eng::Camera* cam = eng::Camera::main();
    if (cam == nullptr) return;
    // The primary pointer: the first touch.
    const eng::ViewRay ray = cam->ScreenPointToRay(downs.front());
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(ray.origin, ray.direction, hit, kReach, interactLayer,
                               eng::QueryTriggerInteraction::Collide))
        return;
    // Asked after the physics ray, so the interface is searched only for presses that hit
    // something on interactLayer.
    if (OverInterface(downs.front())) return;
    Npc* npc = hit.collider->gameObject()->GetComponent<Npc>();
    // The comparison is strict: standing at exactly interactRange is too far.
    if (npc != nullptr &&
        Utils::DistanceFromTo(transform()->position(), npc->transform()->position()) < npc->interactRange)
        npc->Interact();
}
