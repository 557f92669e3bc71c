// A body part of an animated character (body, head, hair): a mesh renderer
// whose mesh may be set directly instead of through a MeshFilter; the part's
// own transform is what the animator poses. Body swaps and the freeze and
// dissolve looks go through its materials like any renderer's.
#pragma once

#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace eng {

class SkinnedMeshRenderer final : public MeshRenderer {
    ENG_TYPE(SkinnedMeshRenderer, MeshRenderer)
public:
    template <class V>
    void Visit(V& v) {
        MeshRenderer::Visit(v);
    }

    std::shared_ptr<Mesh> meshToDraw() const override;
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { ownMesh = std::move(mesh); }
    void CopyStateFrom(const SkinnedMeshRenderer& original) { ownMesh = original.ownMesh; }

private:
    std::shared_ptr<Mesh> ownMesh;
};

}  // namespace eng
