// Accessors of the properties PropertyTween writes: transform vectors (whole
// or one axis), getter/setter pairs, a colour's alpha through a getter/setter,
// and a plain value handed to a callback. The tween's target guards the
// transform pointer: it is used only while the transform lives.
#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <type_traits>
#include <utility>

#include "engine/core/Transform.h"
#include "engine/tween/Color.h"

namespace eng {

enum class TransformVector { Position, LocalPosition, LocalScale };

// Axis -1 is the whole vector.
template <TransformVector P, int Axis = -1>
class TransformAccess {
public:
    using Value = std::conditional_t<(Axis < 0), glm::vec3, float>;

    explicit TransformAccess(Transform* t) : tf(t) {}

    Value Get() const {
        if constexpr (Axis < 0)
            return Read();
        else
            return Read()[Axis];
    }
    void Set(const Value& value) const {
        if constexpr (Axis < 0) {
            Write(value);
        } else {
            glm::vec3 v = Read();
            v[Axis] = value;
            Write(v);
        }
    }

private:
    glm::vec3 Read() const {
        if constexpr (P == TransformVector::Position) return tf->position();
        if constexpr (P == TransformVector::LocalPosition) return tf->localPosition();
        if constexpr (P == TransformVector::LocalScale) return tf->localScale();
    }
    void Write(const glm::vec3& v) const {
        if constexpr (P == TransformVector::Position) tf->SetPosition(v);
        if constexpr (P == TransformVector::LocalPosition) tf->SetLocalPosition(v);
        if constexpr (P == TransformVector::LocalScale) tf->SetLocalScale(v);
    }

    Transform* tf;
};

template <class T>
class FunctionAccess {
public:
    using Value = T;
    FunctionAccess(std::function<T()> getter, std::function<void(T)> setter)
        : getter(std::move(getter)), setter(std::move(setter)) {}
    T Get() const { return getter(); }
    void Set(const T& v) const { setter(v); }

private:
    std::function<T()> getter;
    std::function<void(T)> setter;
};

class AlphaAccess {
public:
    using Value = float;
    AlphaAccess(std::function<Color()> getter, std::function<void(Color)> setter)
        : getter(std::move(getter)), setter(std::move(setter)) {}
    float Get() const { return getter().a; }
    void Set(float alpha) const {
        Color c = getter();
        c.a = alpha;
        setter(c);
    }

private:
    std::function<Color()> getter;
    std::function<void(Color)> setter;
};

// Runs from a given start value; each step hands the value to `step`.
template <class T>
class ValueAccess {
public:
    using Value = T;
    ValueAccess(T start, std::function<void(T)> step) : start(start), step(std::move(step)) {}
    T Get() const { return start; }
    void Set(const T& v) const {
        if (step) step(v);
    }

private:
    T start;
    std::function<void(T)> step;
};

}  // namespace eng
