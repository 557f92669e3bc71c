// Plays an animation controller on a model: parameters by name with the
// controller's defaults, one current state per layer advanced each frame after
// the updates at the animator's playback `speed`, transitions with a short
// blend of the pose, animation events delivered by name to the animator's
// receiver, and the states' keyframed clips and procedural poses written to
// the model's parts. A parameter write takes the transition it allows at once,
// so the state read right after it is the new one. Fighters' animator handlers
// and UI panels call it.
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
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace eng {

class Animator final : public Behaviour {
    ENG_TYPE(Animator, Behaviour)

    template <class V>
    void Visit(V& v) {
        v("controller", controller);
        v("avatar", avatarAsset);
        v("speed", playbackSpeed);
        v("eventReceiver", receiver);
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

    // The object whose components get the animation events (a fighter's
    // root, named by its animator handler). Without one, an event goes to the
    // animator's own object or, failing that, to the nearest parent with a
    // component that handles it; never further.
    GameObject* eventReceiver() const { return receiver.Get(); }
    void SetEventReceiver(GameObject* value) { receiver = value; }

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
    struct Track {
        int bone;
        const ClipTrack* def;
    };
    struct StateRun {
        std::vector<const AnimationEvent*> events;  // the state's and its clip's, by time
        std::vector<Channel> channels;
        std::vector<Track> tracks;
        int speedParameter = -1;
        double length = 1;
        bool loop = true;
    };
    struct LayerRun {
        std::vector<Link> links;
        std::vector<StateRun> states;
        int state = -1;
        double time = 0;      // seconds of clip time in the state
        double firedTo = -1;  // events up to this clip time have run
    };
    struct Pose {
        glm::vec3 position{0};
        glm::quat rotation{1, 0, 0, 0};
        glm::vec3 scale{1};
    };
    struct Bone {
        std::string name;
        Ref<Transform> part;
        Pose rest;
        Pose shown;  // last written
        Pose from;   // start of the blend in progress
        bool used = false;
    };

    // Builds the play state for the controller when it differs from the one in use.
    bool Ready() const;
    void Setup() const;
    const AnimatorState& StateDef(size_t layer, int state) const;
    const StateRun& Run(size_t layer) const;
    Value* Find(std::string_view name, AnimatorParameterType type, const char* what) const;
    void Warn(const std::string& text) const;
    double Rate(size_t layer) const;
    bool ConditionsHold(const Link& link) const;
    bool TryTransition(size_t layer) const;
    void Enter(size_t layer, int state, float blendSeconds) const;
    void Settle() const;
    void FireEvents(size_t layer, double from, double to);
    GameObject* EventTarget(const std::string& name) const;
    void Deliver(const AnimationEvent& event);
    void ResolveBones() const;
    void ReportMissingParts() const;
    void RestoreRestPose() const;
    void ApplyPose() const;

    Ref<AnimatorController> controller;
    Ref<Avatar> avatarAsset;
    float playbackSpeed = 1;
    Ref<GameObject> receiver;

    // Play state; rebuilt lazily from the controller, so it is mutable.
    mutable Ref<AnimatorController> built;
    mutable std::vector<Value> values;
    mutable std::vector<LayerRun> runs;
    mutable std::vector<Bone> bones;
    mutable std::vector<std::string> warned;
    mutable std::vector<Pose> poseScratch;  // offsets of ApplyPose, kept to stay allocation-free
    mutable double blendTime = 0;
    mutable double blendLength = 0;  // 0: no blend in progress
    mutable bool posed = false;      // the parts show a pose of this play state
    mutable bool bindingReported = false;
};

}  // namespace eng
