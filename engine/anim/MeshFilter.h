// Holds the mesh an object shows; the renderer reads it. Shared with the
// code that builds the mesh, which keeps filling the same one, and with the
// copies of its object.
#pragma once

#include <memory>

#include "engine/anim/Mesh.h"
#include "engine/core/Component.h"

namespace eng {

class MeshFilter final : public Component {
    ENG_TYPE(MeshFilter, Component)

    Mesh* mesh() const { return meshData.get(); }
    const std::shared_ptr<Mesh>& sharedMesh() const { return meshData; }
    void SetMesh(std::shared_ptr<Mesh> value) { meshData = std::move(value); }
    void CopyStateFrom(const MeshFilter& original) { meshData = original.meshData; }

private:
    std::shared_ptr<Mesh> meshData;
};

}  // namespace eng
