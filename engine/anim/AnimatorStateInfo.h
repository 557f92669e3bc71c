// What an animator reports of a layer's current state.
#pragma once

#include <string>
#include <string_view>

namespace eng {

struct AnimatorStateInfo {
    std::string name;
    float length = 0;          // seconds of the clip at speed 1
    float speed = 1;           // the state's speed times its speed parameter
    float normalizedTime = 0;  // clip lengths played since the state began
    bool loop = false;

    bool IsName(std::string_view n) const { return name == n; }
};

}  // namespace eng
