// A font for labels, named by family ("Noto Sans", "Noto Sans CJK JP"); the
// glyph source finds its metrics and the renderer its glyphs.
#pragma once

#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Serialize.h"

namespace eng {

class Font final : public Asset {
    ENG_TYPE(Font, Asset)
public:
    template <class V>
    void Visit(V& v) {
        v("family", family);
    }

    std::string family;
};

}  // namespace eng
