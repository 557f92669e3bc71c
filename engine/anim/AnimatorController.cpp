#include "engine/anim/AnimatorController.h"

#include "engine/core/Log.h"
#include "engine/core/Serialize.h"

namespace eng {

int AnimatorController::ParameterIndex(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::StateIndex(const AnimatorLayer& layer, std::string_view name) {
    for (size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == name) return static_cast<int>(i);
    return -1;
}

void AnimatorController::Awake() {
    const std::string where = ResourcePath().empty() ? std::string("AnimatorController") : ResourcePath();
    for (const AnimatorLayer& layer : layers) {
        const std::string in = where + ": layer \"" + layer.name + "\": ";
        if (layer.states.empty()) Log::Error(in + "has no states");
        if (!layer.defaultState.empty() && StateIndex(layer, layer.defaultState) < 0)
            Log::Error(in + "unknown default state \"" + layer.defaultState + "\"");
        for (const AnimatorState& state : layer.states)
            if (!state.speedParameter.empty() && ParameterIndex(state.speedParameter) < 0)
                Log::Error(in + "state \"" + state.name + "\": unknown speed parameter \"" +
                           state.speedParameter + "\"");
        for (const AnimatorTransition& t : layer.transitions) {
            if (!t.from.empty() && StateIndex(layer, t.from) < 0)
                Log::Error(in + "transition from unknown state \"" + t.from + "\"");
            if (StateIndex(layer, t.to) < 0) Log::Error(in + "transition to unknown state \"" + t.to + "\"");
            for (const AnimatorCondition& c : t.conditions)
                if (ParameterIndex(c.parameter) < 0)
                    Log::Error(in + "transition to \"" + t.to + "\": unknown parameter \"" + c.parameter +
                               "\"");
        }
    }
}

}  // namespace eng
