// Plays an animation controller on a model: parameters by name with the
// controller's defaults, one current state per layer advanced each frame after
// the updates at the animator's playback `speed`, transitions, animation events
// delivered by name to the components of the animator's root object, and the
// states' procedural poses written to the model's parts. A parameter write
// takes the transition it allows at once, so the state read right after it is
// the new one. Fighters' animator handlers and UI panels call it.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/Avatar.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace eng {

class Animator final : public Behaviour {
    ENG_TYPE(Animator, Behaviour)

    template <class V>
    void Visit(V& v) {
        v("controller", controller);
        v("avatar", avatarAsset);
        v("speed", playbackSpeed);
    }

    // Swapping the controller restarts every layer at its default state with
    // the new controller's parameter defaults.
    AnimatorController* runtimeAnimatorController() const { return controller.Get(); }
    void SetRuntimeAnimatorController(AnimatorController* value);
    // Takes effect at the next Rebind.
    Avatar* avatar() const { return avatarAsset.Get(); }
    void SetAvatar(Avatar* value) { avatarAsset = value; }
    // 0 holds the pose and the clock of every layer; 1 plays normally.
    float speed() const { return playbackSpeed; }
    void SetSpeed(float value) { playbackSpeed = value; }

    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    // Stays set until a transition uses it, or ResetTrigger.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;

    int layerCount() const;
    AnimatorStateInfo GetCurrentStateInfo(int layer) const;

    // Finds the model's parts again under the current hierarchy (after the
    // model or the avatar changed) and takes their present pose as the rest pose.
    void Rebind();

    // One frame of `deltaSeconds`, from the per-world animator step.
    void Advance(float deltaSeconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct Link {
        int from = -1;  // -1: any state
        int to = -1;
        const AnimatorTransition* def = nullptr;
        std::vector<int> parameters;  // per condition
    };
    struct Channel {
        int bone;
        const PoseChannel* def;
    };
    struct StateRun {
        std::vector<const AnimationEvent*> events;  // by time
        std::vector<Channel> channels;
        int speedParameter = -1;
    };
    struct LayerRun {
        std::vector<Link> links;
        std::vector<StateRun> states;
        int state = -1;
        double time = 0;      // seconds of clip time in the state
        double firedTo = -1;  // events up to this clip time have run
    };
    struct Bone {
        std::string name;
        Ref<Transform> part;
        glm::vec3 restPosition{0};
        glm::quat restRotation{1, 0, 0, 0};
        bool used = false;
    };

    // Builds the play state for the controller when it differs from the one in use.
    bool Ready() const;
    void Setup() const;
    const AnimatorState& StateDef(size_t layer, int state) const;
    Value* Find(std::string_view name, AnimatorParameterType type, const char* what) const;
    void Warn(const std::string& text) const;
    double Rate(size_t layer) const;
    bool ConditionsHold(const Link& link) const;
    bool TryTransition(size_t layer) const;
    void Enter(size_t layer, int state) const;
    void Settle() const;
    void FireEvents(size_t layer, double from, double to);
    void Deliver(const AnimationEvent& event);
    void ResolveBones() const;
    void RestoreRestPose() const;
    void ApplyPose() const;

    Ref<AnimatorController> controller;
    Ref<Avatar> avatarAsset;
    float playbackSpeed = 1;

    // Play state; rebuilt lazily from the controller, so it is mutable.
    mutable Ref<AnimatorController> built;
    mutable std::vector<Value> values;
    mutable std::vector<LayerRun> runs;
    mutable std::vector<Bone> bones;
    mutable std::vector<std::string> warned;
    mutable std::vector<glm::vec3> posePositions;  // scratch of ApplyPose
    mutable std::vector<glm::quat> poseRotations;
};

}  // namespace eng
