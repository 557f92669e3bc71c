// The player's requests from the HUD: the joystick's direction, the jump and
// skill taps. The HUD writes it; the player's movement and casting read it.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "game/entities/EntityComponent.h"

class PlayerInput : public EntityComponent {
    ENG_TYPE(PlayerInput, EntityComponent)

    // The normalised joystick direction.
    glm::vec2 inputDirection{0};
    // The HUD's jump button; the movement joins its jump here.
    eng::Event<> jumpEvent;
    // Before each accepted skill request.
    eng::Event<> castSkillEvent;

    template <class V>
    void Visit(V& v) {
        EntityComponent::Visit(v);
        v("jumpEvent", jumpEvent);
        v("castSkillEvent", castSkillEvent);
    }

    // The zero vector for a length of at most 0.00001.
    void SetInputDirection(glm::vec2 dir);
    // A skill button's request: raises castSkillEvent and asks the player's
    // equipment to cast the skill of that id of the weapon in use.
    void CastSkill(int32_t skillId);
};
