// Implemented by components of pooled objects that want to know when their
// object is taken from its pool (after its enable hooks) and when it goes back
// (before its disable hooks).
#pragma once

namespace eng {

class Poolable {
public:
    virtual ~Poolable() = default;
    virtual void OnSpawned() {}
    virtual void OnDespawned() {}
};

}  // namespace eng
