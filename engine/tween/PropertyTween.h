// A tween of one property from its value at start to an end value. The
// accessor reads and writes the property: a transform's position or scale (or
// one axis of it), a getter/setter pair, a colour's alpha, a plain value.
#pragma once

#include <utility>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

namespace eng {

template <class Access>
class PropertyTween final : public Tween {
public:
    using Value = typename Access::Value;

    PropertyTween(Access access, Value endValue) : access(std::move(access)), given(endValue) {}

protected:
    void Begin() override {
        from = access.Get();
        to = relative ? TweenValue<Value>::Add(from, given) : given;
    }
    void Apply(float eased, int cycle) override {
        Value v = TweenValue<Value>::Lerp(from, to, eased);
        if (cycle != 0) v = TweenValue<Value>::Shift(v, from, to, cycle);
        access.Set(v);
    }
    double Distance() const override { return TweenValue<Value>::Distance(from, to); }

private:
    Access access;
    Value given;
    Value from{};
    Value to{};
};

}  // namespace eng
