// The bonus providers of one interface among the components of a fighter's
// object, collected once on first use and kept: providers added later are
// not seen. Held by handle, so a destroyed provider simply drops out.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

template <class I>
class BonusProviders {
public:
    template <class Fn>
    void ForEach(const eng::Component& reader, Fn&& fn) {
        if (!collected) {
            collected = true;
            for (int i = 0; i < reader.gameObject()->ComponentCount(); ++i) {
                eng::Component* c = reader.gameObject()->ComponentAt(i);
                if (I* provider = dynamic_cast<I*>(c)) list.push_back({c, provider});
            }
        }
        for (const Entry& entry : list)
            if (entry.component) fn(*entry.provider);
    }

    template <class R, class Get>
    R Sum(const eng::Component& reader, Get&& get) {
        R total{};
        ForEach(reader, [&](I& provider) { total += get(provider); });
        return total;
    }

private:
    struct Entry {
        eng::Ref<eng::Component> component;
        I* provider;  // only read while `component` is alive
    };
    std::vector<Entry> list;
    bool collected = false;
};
