// Base of everything that draws in the world (mesh renderers, skinned body
// parts, particle and trail renderers, blob shadows): shown while enabled on an active
// object, the materials it draws with, and the layer cameras filter by.
// Reading `material()` gives this renderer its own copy, so writing it (the
// dissolve fade) leaves other users of the asset alone.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"
#include "engine/render/Material.h"

namespace eng {

enum class DrawableKind { Mesh, Particles, BlobShadow, Trail };

class Drawable : public Behaviour {
    ENG_TYPE(Drawable, Behaviour)
public:
    template <class V>
    void Visit(V& v) {
        Behaviour::Visit(v);
        v("materials", materialList);
    }

    virtual DrawableKind kind() const = 0;

    // Enabled and on an object active in the hierarchy.
    bool shown() const { return isActiveAndEnabled(); }
    void SetShown(bool value) { SetEnabled(value); }

    // The first material as this renderer's own copy, made on first read;
    // null without materials.
    Material* material();
    // The first material as set, shared with every other user.
    Material* sharedMaterial() const;
    // Both replace the first material (a renderer without any gets one).
    void SetMaterial(Material* m) { SetSharedMaterial(m); }
    void SetSharedMaterial(Material* m);

    // Copies of the list; writing one back replaces the whole list.
    std::vector<Material*> materials() const;
    void SetMaterials(const std::vector<Material*>& list);
    std::vector<Material*> sharedMaterials() const { return materials(); }

    // World-space bounding sphere for culling; false when there is nothing to draw.
    virtual bool WorldBounds(glm::vec3& center, float& radius) const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    std::vector<Ref<Material>> materialList;

private:
    friend class RenderWorld;
    // The copy material() made for the first slot, so the next read returns it.
    Ref<Material> instance;
    // Its place in the world's draw list while shown, -1 otherwise.
    int drawSlot = -1;
};

}  // namespace eng
