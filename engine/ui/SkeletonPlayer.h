// Plays a 2D skeleton inside the UI: builds the parts as child UI nodes
// (images drawn in hierarchy order, under the parents' scale tweens), then
// poses them from the animation set on track 0, looping or not, and tells
// when an animation reaches its end.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/SkeletonData.h"
#include "engine/ui/SpriteAtlas.h"

namespace eng {

class SkeletonPlayer final : public Behaviour {
    ENG_TYPE(SkeletonPlayer, Behaviour)
public:
    template <class V>
    void Visit(V& v) {
        Behaviour::Visit(v);
        v("skeletonData", skeletonData);
        v("atlas", atlas);
        v("startingAnimation", startingAnimation);
        v("startingLoop", startingLoop);
        v("timeScale", timeScale);
    }

    // Starts an animation from its first key; false (with an error logged) for
    // a track other than 0 or an unknown name.
    bool SetAnimation(int track, const std::string& name, bool loop);
    const std::string& currentAnimation() const { return playing; }
    bool isComplete() const { return complete; }
    float trackTime() const { return time; }
    // The node of a part; null when the skeleton has no such part.
    GameObject* FindBone(std::string_view name) const;

    void Awake() override;
    void Update() override;

    Ref<SkeletonData> skeletonData;
    Ref<SpriteAtlas> atlas;
    std::string startingAnimation;
    bool startingLoop = false;
    float timeScale = 1;
    // Raised with the animation's name each time it reaches its end.
    Event<std::string> onComplete;

private:
    void Build();
    void SetupPose();
    void Pose(float at);

    Ref<GameObject> root;
    std::string playing;
    bool looping = false;
    bool complete = false;
    float time = 0;
};

}  // namespace eng
