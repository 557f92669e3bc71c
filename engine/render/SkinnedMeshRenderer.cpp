/*
 * A directly set mesh wins over the one MeshRenderer finds.
 */
#include "engine/render/SkinnedMeshRenderer.h"

namespace eng {

std::shared_ptr<Mesh> SkinnedMeshRenderer::meshToDraw() const {
    return ownMesh ? ownMesh : MeshRenderer::meshToDraw();
}

}  // namespace eng
