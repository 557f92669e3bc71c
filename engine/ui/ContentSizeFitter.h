// Sizes its node to what the node's content prefers (a list's container to
// its rows, a label's box to its text), per axis.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Serialize.h"
#include "engine/ui/RectTransform.h"

namespace eng {

enum class FitMode { Unconstrained, PreferredSize };
ENG_ENUM(FitMode, Unconstrained, PreferredSize)

class ContentSizeFitter final : public Behaviour {
    ENG_TYPE(ContentSizeFitter, Behaviour)
public:
    template <class V>
    void Visit(V& v) {
        Behaviour::Visit(v);
        v("horizontalFit", horizontalFit);
        v("verticalFit", verticalFit);
    }

    void OnEnable() override;
    void OnDisable() override;

    // ---- the layout pass ----
    void Apply(RectAxis axis);

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace eng
