/*
 * Casts rays between the camera and the player and swaps the materials of the scenery they meet.
 * CheckOccluders rebuilds currentlyInTheWay from scratch, then compares it with
 * transparentObjects, the list of what it has already switched: newcomers turn see-through and
 * join that list, leavers turn solid and drop out. An object that stays in the way is therefore
 * not switched again at each check.
 */
#include "game/player/PlayerTransparentation.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/player/Player.h"

namespace {

bool Holds(const std::vector<eng::Ref<TransparentObject>>& list, const TransparentObject* o) {
    return std::any_of(list.begin(), list.end(),
                       [o](const eng::Ref<TransparentObject>& r) { return r.Get() == o; });
}

}  // namespace

void PlayerTransparentation::InitComponent(bool active) {
    EntityComponent::InitComponent(active);
    // The main camera may not exist yet; CheckOccluders looks again while this is null.
    if (eng::Camera* cam = eng::Camera::main()) cameraTransfrom = cam->transform();
}

void PlayerTransparentation::Update() {
    if (eng::Time::frameCount() % kEveryFrames == 0) CheckOccluders();
}

void PlayerTransparentation::CheckOccluders() {
    if (!cameraTransfrom)
        if (eng::Camera* cam = eng::Camera::main()) cameraTransfrom = cam->transform();
    const eng::Transform* cam = cameraTransfrom.Get();
    const Player* p = player.Get();
    // Leaving before either list is touched keeps the scenery in its last state until both exist.
    if (cam == nullptr || p == nullptr) return;
    currentlyInTheWay.clear();
    // Each way along the line to the body's centre and to its head: a ray
    // from inside a crown or a roof does not see it, the one coming back
    // does, so the camera caught in a tree still sees the hero. Each collider
    // counts once, however many rays cross it.
    std::vector<const eng::Collider*> crossed;
    auto cross = [&](const glm::vec3& from, const glm::vec3& to) {
        const float length = glm::distance(from, to);
        // Equal points give no direction, and the division below would be by zero.
        if (length <= 0) return;
        for (const eng::RaycastHit& hit :
             eng::Physics::RaycastAll(eng::Ray{from, (to - from) / length}, length, transparentObjectLayer,
                                      eng::QueryTriggerInteraction::Collide)) {
            if (std::find(crossed.begin(), crossed.end(), hit.collider) != crossed.end()) continue;
            crossed.push_back(hit.collider);
            if (TransparentObject* o = hit.collider->gameObject()->GetComponent<TransparentObject>())
                currentlyInTheWay.emplace_back(o);
        }
    };
    const glm::vec3 eye = cam->position();
    for (const glm::vec3& body : {p->center(), p->top()}) {
        cross(eye, body);
        cross(body, eye);
    }
    // An object with two colliders is listed twice; the Holds test sees the first push and stops a
    // second switch.
    for (const eng::Ref<TransparentObject>& o : currentlyInTheWay)
        if (o && !Holds(transparentObjects, o.Get())) {
            o->MakeTransparent();
            transparentObjects.push_back(o);
        }
    // The loop erases from transparentObjects, which would invalidate iterators into it, so it
    // walks a copy.
    const std::vector<eng::Ref<TransparentObject>> was = transparentObjects;
    for (const eng::Ref<TransparentObject>& o : was)
        if (!Holds(currentlyInTheWay, o.Get())) {
            // A destroyed object has no materials to restore but must still leave the list.
            if (TransparentObject* solid = o.Get()) solid->MakeSolid();
            transparentObjects.erase(std::find(transparentObjects.begin(), transparentObjects.end(), o));
        }
}
