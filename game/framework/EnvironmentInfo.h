// Version label: "v" + version + "_b" + build number; hidden in production
// builds unless `showInfo` is set.
#pragma once

#include "engine/ui/Label.h"

namespace Orvik::Utilities {

class EnvironmentInfo : public eng::Behaviour {
    ENG_TYPE_NAMED(EnvironmentInfo, eng::Behaviour, "Orvik.Utilities.EnvironmentInfo")

    bool showInfo = false;
    bool persistAcrossScenes = false;
    eng::Ref<eng::Label> text;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("showInfo", showInfo);
        v("persistAcrossScenes", persistAcrossScenes);
        v("text", text);
    }

    void Awake() override;
};

}  // namespace Orvik::Utilities
