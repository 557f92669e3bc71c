// A keyframed clip for models made of rigid parts: rotation, position and
// scale tracks per named part, each key with the easing of the stretch that
// follows it, a length, looping or not, and events at clip times. Loaded as
// {"type": "AnimationClip", "fields": ...} (assets/anim/clips/...); an
// animator state that names it plays it. Values are offsets from the part's
// rest pose: Euler degrees, units, scale factors.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/Avatar.h"
#include "engine/core/Asset.h"
#include "engine/core/Enum.h"
#include "engine/tween/Ease.h"

namespace eng {

enum class ClipProperty { Rotation, Position, Scale };
ENG_ENUM(ClipProperty, Rotation, Position, Scale)

struct ClipKey {
    float time = 0;  // seconds of clip time
    glm::vec3 value{0};
    Ease easing = Ease::InOutSine;  // towards the next key

    template <class V>
    void Visit(V& v) {
        v("time", time);
        v("value", value);
        v("easing", easing);
    }
};

struct ClipTrack {
    std::string part;  // a name the avatar maps, or a child path
    ClipProperty property = ClipProperty::Rotation;
    std::vector<ClipKey> keys;  // by time

    template <class V>
    void Visit(V& v) {
        v("part", part);
        v("property", property);
        v("keys", keys);
    }

    // The eased value at `time`; the first key's before it, the last key's after.
    glm::vec3 Sample(float time) const;
};

class AnimationClip final : public Asset {
    ENG_TYPE(AnimationClip, Asset)

    template <class V>
    void Visit(V& v) {
        v("length", length);
        v("loop", loop);
        v("avatar", avatar);
        v("tracks", tracks);
        v("events", events);
    }

    // Drops (and reports, naming the file and the entry) tracks of parts the
    // avatar does not name, tracks whose keys go back in time, and events
    // without a name.
    void Awake() override;

    // The neutral value of a property: no turn, no move, scale one.
    static glm::vec3 Identity(ClipProperty property);
    // A rotation track's value as a turn (Euler degrees, as scene rotations are).
    static glm::quat Turn(const glm::vec3& degrees);

    float length = 1;  // seconds at speed 1
    bool loop = true;
    Ref<Avatar> avatar;  // the parts the clip may name; none: not checked
    std::vector<ClipTrack> tracks;
    std::vector<AnimationEvent> events;
};

}  // namespace eng
