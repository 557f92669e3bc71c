// A character-kit body dressed as the game shows it, read straight from the
// asset files so a tool needs nothing of the game: a skin's colours, parts
// and (for a skin with a body of its own) that body, and worn-item templates,
// each model part on the kit anchor its attachment point names. kitshot and
// itemicons build their bodies with it.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/kit/Body.h"
#include "engine/kit/BodyPlan.h"

namespace tools {

struct Dress {
    std::string assets;              // the assets folder
    std::string skin;                // a skin name; empty wears the plan's own colours
    std::vector<std::string> items;  // worn-item template names under templates/items/
    bool holstered = false;          // parts on the anchor they take while not in use
};

eng::Body* DressedBody(eng::BodyPlan* plan, eng::AnimatorController* controller, const std::string& name,
                       const Dress& dress);

// Builds the drawn part of a worn-item or skin template node under `parent`.
void WearTemplate(eng::Body* body, const std::string& path, const char* modelType, bool holstered);

}  // namespace tools
