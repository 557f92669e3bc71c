// Where one monster area lies: its island scene and its place. Carried by
// MonterAreaScriptable; nothing reads it.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>

#include "engine/core/Serialize.h"

struct MonterArea {
    std::string mapName;
    int32_t mapBuildIndex = 0;
    glm::vec3 position{0};

    template <class V>
    void Visit(V& v) {
        v("mapName", mapName);
        v("mapBuildIndex", mapBuildIndex);
        v("position", position);
    }
};
