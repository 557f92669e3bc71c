/*
 * Resolves bone names by a lookup that adds nothing on a miss.
 */
#include "engine/anim/Avatar.h"

#include "engine/core/Serialize.h"

namespace eng {

std::string Avatar::PathOf(const std::string& bone) const {
    auto it = bones.find(bone);
    return it == bones.end() ? bone : it->second;
}

}  // namespace eng
