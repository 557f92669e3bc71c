// The island to load at the next launch; written by island travel, read by
// the loading screen.
#pragma once

#include <string>

struct SceneData {
    std::string targetScene;
    float loadingTime = 5;

    template <class V>
    void Visit(V& v) {
        v("targetScene", targetScene);
        v("loadingTime", loadingTime);
    }
    bool operator==(const SceneData&) const = default;
};
