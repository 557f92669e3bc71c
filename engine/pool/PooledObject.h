// The mark a pool puts on each instance it made: which pool and template it
// belongs to, whether it is out, and the generation of its current spawn.
// Copies of an instance carry an empty mark and belong to no pool.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace eng {

class Pool;

class PooledObject final : public Component {
    ENG_TYPE(PooledObject, Component)

    Pool* pool() const { return owningPool; }
    bool IsOut() const { return out; }
    uint32_t Generation() const { return generation; }

private:
    friend class Pool;
    Pool* owningPool = nullptr;  // alive while this mark is: a pool destroys its instances with it
    int prefabIndex = -1;
    uint32_t generation = 0;
    bool out = false;
};

}  // namespace eng
