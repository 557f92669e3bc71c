// The player's requests from the HUD: the joystick's direction, the jump and
// skill taps. The HUD writes it; the player's movement and casting read it.
// A locked automatic walk ignores the joystick and the skill buttons.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "game/entities/EntityComponent.h"

class Player;

class PlayerInput : public EntityComponent {
    ENG_TYPE(PlayerInput, EntityComponent)
public:
    eng::Ref<Player> player;
    // The normalised joystick direction.
    glm::vec2 inputDirection{0};
    // The HUD's jump button; the movement joins its jump here.
    eng::Event<> jumpEvent;
    // Before each accepted skill request.
    eng::Event<> castSkillEvent;

    template <class V>
    void Visit(V& v) {
        EntityComponent::Visit(v);
        v("player", player);
        v("jumpEvent", jumpEvent);
        v("castSkillEvent", castSkillEvent);
    }

    void Start() override;
    // The zero vector for a length of at most 0.00001.
    void SetInputDirection(glm::vec2 dir);
    // The HUD's skill slot i asks for skill id i; a second tap on a running
    // channelled skill cancels it.
    void CastSkill(int32_t skillId);

private:
    // `player`, else the Player on this object.
    Player* Owner() const;
    bool Locked() const;
};

// The player and its parts refer to each other; see the end of Entity.h.
#include "game/player/Player.h"
