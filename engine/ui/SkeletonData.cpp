/*
 * Looks up animations by exact name, the first match winning and null meaning none, and takes an
 * animation's length from its latest key, or 0 without keys.
 */
#include "engine/ui/SkeletonData.h"

#include <algorithm>

namespace eng {

float SkeletonData::Animation::Duration() const {
    float d = 0;
    for (const Timeline& t : timelines)
        for (const Key& k : t.keys) d = std::max(d, k.time);
    return d;
}

const SkeletonData::Animation* SkeletonData::FindAnimation(std::string_view name) const {
    for (const Animation& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

}  // namespace eng
