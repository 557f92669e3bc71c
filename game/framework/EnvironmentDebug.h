// Development label: platform, version and runtime environment; hidden in production builds.
#pragma once

#include "engine/ui/Label.h"

namespace Orvik {

class EnvironmentDebug : public eng::Behaviour {
    ENG_TYPE_NAMED(EnvironmentDebug, eng::Behaviour, "Orvik.EnvironmentDebug")

    eng::Ref<eng::Label> text;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("text", text);
    }

    void Start() override;
};

}  // namespace Orvik
