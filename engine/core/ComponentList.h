// The enabled components of one type in a world, kept as they enable and
// disable, so per-frame code walks them instead of searching every object.
// A component type adds itself in OnEnable and leaves in OnDisable.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Runtime.h"

namespace eng {

template <class T>
class ComponentList final : public Subsystem {
public:
    static ComponentList& Get() { return Runtime::Current().Get<ComponentList<T>>(); }

    void Add(T* item) {
        if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
    }
    void Remove(T* item) { std::erase(items, item); }
    // In the order they were enabled.
    const std::vector<T*>& Items() const { return items; }

private:
    std::vector<T*> items;
};

}  // namespace eng
