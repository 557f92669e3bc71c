// A mesh built at run time: vertices, triangles (three vertex indices each)
// and normals. Game code fills it (a field-of-view fan rebuilt every frame)
// and hands it to a MeshFilter; the renderer draws it and re-reads it when its
// version changes.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace eng {

class Mesh {
public:
    std::string name;

    void Clear();
    void SetVertices(std::vector<glm::vec3> points);
    // Refused (and reported) when the count is not a multiple of three or an
    // index names no vertex.
    bool SetTriangles(std::vector<int> indices);
    // Each vertex's normal: the area-weighted mean of its triangles' normals.
    void RecalculateNormals();

    const std::vector<glm::vec3>& vertices() const { return vertexList; }
    const std::vector<int>& triangles() const { return triangleList; }
    const std::vector<glm::vec3>& normals() const { return normalList; }
    int vertexCount() const { return static_cast<int>(vertexList.size()); }
    // Bumped on every change.
    uint64_t Version() const { return version; }

private:
    std::vector<glm::vec3> vertexList;
    std::vector<int> triangleList;
    std::vector<glm::vec3> normalList;
    uint64_t version = 0;
};

}  // namespace eng
