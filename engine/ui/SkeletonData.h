// A 2D skeleton as data: parts (bones) in a tree, each optionally showing a
// sprite, and named animations of keyed part positions, angles and scales
// (a chest's lid swinging open). The skeletal player builds and plays it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Serialize.h"

namespace eng {

class SkeletonData final : public Asset {
    ENG_TYPE(SkeletonData, Asset)
public:
    struct Bone {
        std::string name;
        std::string parent;  // empty: under the skeleton's root
        std::string sprite;  // a sprite of the player's atlas; empty draws nothing
        glm::vec2 position{0};
        float rotation = 0;  // degrees about the screen's normal
        glm::vec2 scale{1};
        glm::vec2 size{0};
        glm::vec2 pivot{0.5f};
        template <class V>
        void Visit(V& v) {
            v("name", name);
            v("parent", parent);
            v("sprite", sprite);
            v("position", position);
            v("rotation", rotation);
            v("scale", scale);
            v("size", size);
            v("pivot", pivot);
        }
    };
    struct Key {
        float time = 0;
        std::vector<float> value;  // x, y for position and scale; degrees for rotation
        template <class V>
        void Visit(V& v) {
            v("time", time);
            v("value", value);
        }
    };
    struct Timeline {
        std::string bone;
        std::string property;   // "position", "rotation" or "scale"
        std::vector<Key> keys;  // by time
        template <class V>
        void Visit(V& v) {
            v("bone", bone);
            v("property", property);
            v("keys", keys);
        }
    };
    struct Animation {
        std::string name;
        std::vector<Timeline> timelines;
        template <class V>
        void Visit(V& v) {
            v("name", name);
            v("timelines", timelines);
        }
        float Duration() const;
    };

    template <class V>
    void Visit(V& v) {
        v("bones", bones);
        v("animations", animations);
    }

    const Animation* FindAnimation(std::string_view name) const;

    std::vector<Bone> bones;  // parents before children
    std::vector<Animation> animations;
};

}  // namespace eng
