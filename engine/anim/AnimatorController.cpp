/*
 * Checks and repairs a controller asset when it loads, and finds its parameters and states by
 * name. Awake first drops repeated rows, then replaces unusable numbers, and last reports names
 * that lead nowhere, so the name checks see the lists in their final form. Problems are logged and
 * loading goes on; Animator's Setup has its own fallback for names that remain unknown.
 */
#include "engine/anim/AnimatorController.h"

#include <map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Serialize.h"

namespace eng {

// Returns the first match, or -1. The comparison is exact, including case.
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

namespace {

// Rows of `rows` whose key an earlier row has are logged and dropped: a
// second state or parameter of one name would never be reached by it.
template <class Row, class Key>
void DropRepeatedRows(std::vector<Row>& rows, const std::string& in, const char* what, Key key) {
    std::map<std::string, size_t> first;
    std::vector<Row> kept;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Remembers the first row's original index for the message: Idle, Run, Idle logs that
        // state 2 repeats state 0. The key is taken before the row is moved out.
        auto [it, added] = first.emplace(key(rows[i]), i);
        if (added) {
            kept.push_back(std::move(rows[i]));
            continue;
        }
        Log::Error(in + what + " " + std::to_string(i) + " repeats " + what + " " +
                   std::to_string(it->second) + "; it is dropped");
    }
    rows = std::move(kept);
}

// Uses the whole transition as its key, so two links between the same states are both kept if
// their conditions or timing differ.
std::string RepeatedTransitionKey(const AnimatorTransition& t) {
    SerialContext ctx;
    return JsonCodec<AnimatorTransition>::Write(t, ctx).dump();
}

}  // namespace

void AnimatorController::Awake() {
    const std::string where = ResourcePath().empty() ? std::string("AnimatorController") : ResourcePath();
    if (layers.empty()) Log::Error(where + ": the controller has no layers");
    // Dropping rows shifts the indices after them, so it has to be done before an Animator stores
    // indices or pointers.
    DropRepeatedRows(parameters, where + ": ", "parameter",
                     [](const AnimatorParameter& p) { return p.name; });
    for (AnimatorLayer& layer : layers) {
        const std::string in = where + ": layer \"" + layer.name + "\": ";
        if (layer.states.empty()) Log::Error(in + "has no states");
        DropRepeatedRows(layer.states, in, "state", [](const AnimatorState& state) { return state.name; });
        DropRepeatedRows(layer.transitions, in, "transition", RepeatedTransitionKey);
        for (AnimatorState& state : layer.states) {
            const std::string at = in + "state \"" + state.name + "\": ";
            // Written as a negated test so that NaN, which fails every comparison, is replaced
            // too; the checks below do the same.
            if (!(state.length > 0)) {
                Log::Error(at + "length " + std::to_string(state.length) + " is not above 0; 1 is used");
                state.length = 1;
            }
            if (!(state.speed >= 0)) {
                Log::Error(at + "speed " + std::to_string(state.speed) + " is below 0; 1 is used");
                state.speed = 1;
            }
        }
        for (AnimatorTransition& t : layer.transitions) {
            const std::string at = in + "transition to \"" + t.to + "\": ";
            if (!(t.duration >= 0)) {
                Log::Error(at + "duration " + std::to_string(t.duration) + " is below 0; 0 is used");
                t.duration = 0;
            }
            // The fallback is 1, the end of the clip, rather than 0, which would let the
            // transition open at once.
            if (!(t.exitTime >= 0)) {
                Log::Error(at + "exitTime " + std::to_string(t.exitTime) + " is below 0; 1 is used");
                t.exitTime = 1;
            }
        }
        // Only reported: Setup then starts the layer in its first state.
        if (!layer.defaultState.empty() && StateIndex(layer, layer.defaultState) < 0)
            Log::Error(in + "unknown default state \"" + layer.defaultState + "\"");
        for (const AnimatorState& state : layer.states)
            if (!state.speedParameter.empty() && ParameterIndex(state.speedParameter) < 0)
                Log::Error(in + "state \"" + state.name + "\": unknown speed parameter \"" +
                           state.speedParameter + "\"");
        // These links stay in the asset, and Setup leaves them out of the play state.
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
