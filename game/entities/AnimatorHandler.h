// Stands for every animator of a fighter's model (the body and extra parts):
// each parameter write goes to all of them in list order, the playback speed
// too, while the avatar and the controller go to the first one only. It names
// its own object, the fighter's root, as their animation events' receiver.
// All gameplay code drives animation through it.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Avatar.h"
#include "engine/core/Component.h"
#include "engine/core/Serialize.h"

class AnimatorHandler : public eng::Behaviour {
    ENG_TYPE(AnimatorHandler, eng::Behaviour)
public:
    // The first one is the main animator.
    std::vector<eng::Ref<eng::Animator>> animators;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("animators", animators);
    }

    void Awake() override;

    void SetTrigger(const std::string& key);
    void SetFloat(const std::string& key, float value);
    void SetInteger(const std::string& key, int value);
    void SetBool(const std::string& key, bool value);

    float speed() const { return _speed; }
    void SetSpeed(float value);
    eng::Avatar* avatar() const { return _avatar.Get(); }
    void SetAvatar(eng::Avatar* value);
    // The first animator's controller now.
    eng::AnimatorController* runtimeAnimatorController() const;
    void SetRuntimeAnimatorController(eng::AnimatorController* value);

    // Animator i gets controller i, for i below both counts, and is rebound a frame later.
    void SetAnimator(const std::vector<eng::AnimatorController*>& controllers);
    // Rebinds every animator a frame later (after the body model changed).
    void RebindAnimator();

private:
    eng::Routine RebindNextFrame(eng::Ref<eng::Animator> animator);
    eng::Animator* First() const;
    // Events of the model's clips go to the fighter's own root, never to an ancestor.
    void NameReceiver(eng::Animator& animator);

    float _speed = 1;
    eng::Ref<eng::Avatar> _avatar;
    eng::Ref<eng::AnimatorController> _runtimeAnimatorController;
};
