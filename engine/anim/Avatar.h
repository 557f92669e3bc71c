// Which part of a model each pose channel's bone name stands for: names to
// child paths under the animator's object. A model without one is animated by
// the paths the controller names.
#pragma once

#include <map>
#include <string>

#include "engine/core/Asset.h"

namespace eng {

class Avatar final : public Asset {
    ENG_TYPE(Avatar, Asset)

    template <class V>
    void Visit(V& v) {
        v("bones", bones);
    }

    // The child path of `bone`: its mapping, else the name itself.
    std::string PathOf(const std::string& bone) const;

    std::map<std::string, std::string> bones;
};

}  // namespace eng
