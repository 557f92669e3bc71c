// kitshot's stand-in for the fighter's equipment: the sword clips' trail
// events reach the body's object, and this shows or hides every trail of the
// items the body wears, as the game's equipment does for the weapon in use.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TrailRenderer.h"

namespace tools {

class TrailSwitch final : public eng::Behaviour {
    ENG_TYPE(TrailSwitch, eng::Behaviour)
public:
    static void Operations(eng::OpTable<TrailSwitch>& ops) { ops("ActiveTrail", &TrailSwitch::ActiveTrail); }

    void ActiveTrail(bool active) { Switch(transform(), active); }

private:
    static void Switch(eng::Transform* node, bool active) {
        for (int i = 0; i < node->childCount(); ++i) {
            eng::Transform* child = node->GetChild(i);
            if (child->gameObject()->GetComponent<eng::TrailRenderer>() != nullptr)
                child->gameObject()->SetActive(active);
            Switch(child, active);
        }
    }
};

}  // namespace tools
