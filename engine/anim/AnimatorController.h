// An animation controller asset: parameters with their defaults, and layers
// of states (clip length and speed, events at clip times, the procedural pose
// the state drives) joined by transitions on parameter conditions and exit
// times. Loaded through Resources as {"type": "AnimatorController", "fields": ...};
// Animator plays it. A transition without "from" leaves any state.
#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/core/Asset.h"
#include "engine/core/Enum.h"

namespace eng {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
ENG_ENUM(AnimatorParameterType, Float, Int, Bool, Trigger)

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;

    template <class V>
    void Visit(V& v) {
        v("name", name);
        v("type", type);
        v("defaultFloat", defaultFloat);
        v("defaultInt", defaultInt);
        v("defaultBool", defaultBool);
    }
};

// If/IfNot test a bool or a trigger; the others compare a number with `threshold`.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
ENG_ENUM(AnimatorConditionMode, If, IfNot, Greater, Less, Equals, NotEqual)

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;

    template <class V>
    void Visit(V& v) {
        v("parameter", parameter);
        v("mode", mode);
        v("threshold", threshold);
    }
};

struct AnimatorTransition {
    std::string from;  // empty: any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of the state it leaves
    // Seconds over which the pose eases from the old state's into the new one's.
    float duration = 0.1f;

    template <class V>
    void Visit(V& v) {
        v("from", from);
        v("to", to);
        v("conditions", conditions);
        v("hasExitTime", hasExitTime);
        v("exitTime", exitTime);
        v("duration", duration);
    }
};

enum class PoseProperty { Rotation, Position };
ENG_ENUM(PoseProperty, Rotation, Position)

// One swing or bob of a part of the model: a sine of `cycles` periods per
// clip, `amplitude` degrees (rotation about `axis`) or units (along `axis`),
// added to the part's rest pose. `bone` is a child path, or a name the avatar maps.
struct PoseChannel {
    std::string bone;
    PoseProperty property = PoseProperty::Rotation;
    glm::vec3 axis{1, 0, 0};
    float amplitude = 0;
    float cycles = 1;
    float phase = 0;  // in periods

    template <class V>
    void Visit(V& v) {
        v("bone", bone);
        v("property", property);
        v("axis", axis);
        v("amplitude", amplitude);
        v("cycles", cycles);
        v("phase", phase);
    }
};

// A state plays a keyframed clip, or a procedural pose of sine channels over
// its own length, or both. With a clip, the clip's length and looping rule
// hold and its events fire together with the state's.
struct AnimatorState {
    std::string name;
    float length = 1;  // seconds of the clip at speed 1
    float speed = 1;
    std::string speedParameter;  // float parameter the speed is multiplied by; empty: none
    bool loop = true;
    Ref<AnimationClip> clip;
    std::vector<AnimationEvent> events;
    std::vector<PoseChannel> pose;

    template <class V>
    void Visit(V& v) {
        v("name", name);
        v("length", length);
        v("speed", speed);
        v("speedParameter", speedParameter);
        v("loop", loop);
        v("clip", clip);
        v("events", events);
        v("pose", pose);
    }

    float clipLength() const { return clip ? clip->length : length; }
    bool loops() const { return clip ? clip->loop : loop; }
};

struct AnimatorLayer {
    std::string name = "Base Layer";
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    template <class V>
    void Visit(V& v) {
        v("name", name);
        v("defaultState", defaultState);
        v("states", states);
        v("transitions", transitions);
    }
};

class AnimatorController final : public Asset {
    ENG_TYPE(AnimatorController, Asset)

    template <class V>
    void Visit(V& v) {
        v("parameters", parameters);
        v("layers", layers);
    }

    // Names that lead nowhere are reported here, when the asset loads.
    void Awake() override;

    int ParameterIndex(std::string_view name) const;
    static int StateIndex(const AnimatorLayer& layer, std::string_view name);

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
};

}  // namespace eng
