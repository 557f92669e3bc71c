// An image drawn everywhere except where the mask above it is: a dimming
// layer with a hole over the one control a hint points at.
#pragma once

#include "engine/ui/Image.h"

class MaskInversedUI : public eng::Image {
    ENG_TYPE(MaskInversedUI, eng::Image)
public:
    template <class V>
    void Visit(V& v) {
        eng::Image::Visit(v);
    }

    bool DrawsOutsideMask() const override { return true; }
};
