// The guide line of scrolling arrows along the navigation path from the
// player to a tracked point. The quest tracker, the tutorial and the walk to
// the shop keeper turn it on and off; the joystick turns it off.
#pragma once

#include <glm/vec3.hpp>

#include "engine/anim/LineRenderer.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/render/Material.h"
#include "game/entities/EntityComponent.h"

class PlayerTrackArrow : public EntityComponent {
    ENG_TYPE(PlayerTrackArrow, EntityComponent)
public:
    // Arrows per unit of path, and their scrolling in texture widths per second.
    static constexpr float kArrowsPerUnit = 0.8f;
    static constexpr float kScrollSpeed = 2;

    eng::NavMeshPath path;
    eng::Ref<eng::LineRenderer> lineRender;
    glm::vec3 trackTargetPosition{0};
    eng::Ref<eng::Material> directorMaterial;
    bool tracking = false;

    template <class V>
    void Visit(V& v) {
        EntityComponent::Visit(v);
        v("lineRender", lineRender);
    }

    void Start() override;
    void Update() override;

    void TurnOnTrack(const glm::vec3& target);
    // The transform's position now; the line does not follow it afterwards.
    void TurnOnTrack(const eng::Transform* target);
    void TurnOffTrack();
};
