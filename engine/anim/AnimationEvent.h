// An animation event: a call by name, at a clip time, to the animator's
// event receiver. Clips and controller states carry them.
#pragma once

#include <string>

namespace eng {

// Raised when the state's clip passes `time` seconds. It goes to the animator's
// receiver (see Animator); the handler may take no argument or one float, int,
// bool (the int parameter, 0 false) or string.
struct AnimationEvent {
    float time = 0;
    std::string function;
    float floatParameter = 0;
    int intParameter = 0;
    std::string stringParameter;

    template <class V>
    void Visit(V& v) {
        v("time", time);
        v("function", function);
        v("floatParameter", floatParameter);
        v("intParameter", intParameter);
        v("stringParameter", stringParameter);
    }
};

}  // namespace eng
