/*
 * Fills a mesh in steps: vertices first, then the triangles checked against them, then normals
 * computed from both. Triangle indices stay within the vertex list throughout, so
 * RecalculateNormals can index without checks. Each accepted change raises the version.
 */
#include "engine/anim/Mesh.h"

#include <glm/geometric.hpp>

#include "engine/core/Log.h"

namespace eng {

void Mesh::Clear() {
    vertexList.clear();
    triangleList.clear();
    normalList.clear();
    ++version;
}

void Mesh::SetVertices(std::vector<glm::vec3> points) {
    vertexList = std::move(points);
    // Triangles that name vertices no longer there would draw garbage.
    for (int i : triangleList)
        if (i >= vertexCount()) {
            triangleList.clear();
            break;
        }
    // With an unchanged count the old normals stay; otherwise they are zero until
    // RecalculateNormals runs.
    if (normalList.size() != vertexList.size()) normalList.assign(vertexList.size(), glm::vec3(0));
    ++version;
}

bool Mesh::SetTriangles(std::vector<int> indices) {
    if (indices.size() % 3 != 0) {
        Log::Error("Mesh '" + name + "': " + std::to_string(indices.size()) +
                   " triangle indices is not a multiple of three");
        return false;
    }
    // Everything is checked before anything is stored, so a refused list leaves the old triangles
    // and version in place.
    for (int i : indices)
        if (i < 0 || i >= vertexCount()) {
            Log::Error("Mesh '" + name + "': triangle index " + std::to_string(i) + " names no vertex");
            return false;
        }
    triangleList = std::move(indices);
    ++version;
    return true;
}

void Mesh::RecalculateNormals() {
    normalList.assign(vertexList.size(), glm::vec3(0));
    for (size_t t = 0; t + 2 < triangleList.size(); t += 3) {
        auto a = static_cast<size_t>(triangleList[t]);
        auto b = static_cast<size_t>(triangleList[t + 1]);
        auto c = static_cast<size_t>(triangleList[t + 2]);
        // Unnormalised: its length is twice the area, so larger faces weigh more.
        glm::vec3 n = glm::cross(vertexList[b] - vertexList[a], vertexList[c] - vertexList[a]);
        normalList[a] += n;
        normalList[b] += n;
        normalList[c] += n;
    }
    for (glm::vec3& n : normalList) {
        float len = glm::length(n);
        // A vertex in no triangle, or only in zero-area ones, has a zero sum; it gets up rather
        // than a division by zero.
        n = len > 0 ? n / len : glm::vec3(0, 1, 0);
    }
    ++version;
}

}  // namespace eng
