// Which part of a model each bone name of a clip or pose channel stands for:
// names to child paths under the animator's object. A model without one is
// animated by the paths the controller names. A body plan of the character
// kit is an avatar of its own parts.
#pragma once

#include <map>
#include <string>

#include "engine/core/Asset.h"

namespace eng {

class Avatar : public Asset {
    ENG_TYPE(Avatar, Asset)

    template <class V>
    void Visit(V& v) {
        v("bones", bones);
    }

    // The child path of `bone`: its mapping, else the name itself.
    std::string PathOf(const std::string& bone) const;
    // Whether `bone` is one of the avatar's names.
    bool Names(const std::string& bone) const { return bones.count(bone) != 0; }

    std::map<std::string, std::string> bones;
};

}  // namespace eng
