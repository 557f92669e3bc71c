// The player's health and mana panel with the level and the experience bar.
// It finds the local player itself, sets up once on the first frame with a
// player, and refreshes the bars on every fifth frame.
#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Serialize.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/player/Player.h"

class Experience;

class UIHealthMana : public eng::Behaviour {
    ENG_TYPE(UIHealthMana, eng::Behaviour)
public:
    // Shown once set up.
    eng::Ref<eng::GameObject> panel;
    eng::Ref<eng::Slider> healthSlider;
    eng::Ref<eng::Slider> manaSlider;
    eng::Ref<eng::Label> healthStatus;
    eng::Ref<eng::Label> manaStatus;
    eng::Ref<eng::Label> levelTxt;
    eng::Ref<eng::Image> experienceStatus;
    bool isSetuped = false;
    eng::Ref<Player> player;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("panel", panel);
        v("healthSlider", healthSlider);
        v("manaSlider", manaSlider);
        v("healthStatus", healthStatus);
        v("manaStatus", manaStatus);
        v("levelTxt", levelTxt);
        v("experienceStatus", experienceStatus);
    }

    void Update() override;
    void OnDestroy() override;

    void OnLevelUp();
    void OnChangeExperience(int64_t value);

    // The player's experience toward its next level; none without one.
    static Experience* ExperienceOf(const Player* player);

private:
    void SetUp(Player* found);
    void Unbind();

    eng::Ref<Experience> boundExperience;
    eng::Ref<Level> boundLevel;
    eng::ListenerId experienceListener = 0;
    eng::ListenerId levelListener = 0;
};
