// The 3D world's shader sources and a small compile-and-link helper. Sources
// are written once for both GLSL 330 core (desktop) and GLSL ES 300 (phones);
// only the first lines differ.
#pragma once

#include <string>

namespace eng {

struct GlShaders {
    // Lit, unlit and water surfaces of meshes.
    static const char* MeshVertex();
    static const char* MeshFragment();
    // Camera-built triangles: particles, line ribbons, blob shadows.
    static const char* QuadVertex();
    static const char* QuadFragment();

    // Prepends the version header; returns the linked program or 0 (logged, with `label`).
    static unsigned Build(const char* vertex, const char* fragment, const std::string& label,
                          bool es = false);
};

}  // namespace eng
