// Builds a character body from a body plan on its object when it wakes:
// one child object per part (mesh, renderer and the palette's material of its
// slot), the anchors under their parts, and the hair and skirt slots shown as
// asked. An animator on the same object gets the plan as its avatar and is
// rebound to the new parts. A copy of a built body keeps its parts: building
// again re-uses the children it finds and puts them back at rest. Fighters,
// non-player characters and previews are made of these.
#pragma once

#include <glm/vec4.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"
#include "engine/kit/BodyPlan.h"
#include "engine/kit/BodyShape.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace eng {

class Body final : public Component {
    ENG_TYPE(Body, Component)
public:
    template <class V>
    void Visit(V& v) {
        v("plan", plan);
        v("shape", shape);
        v("palette", palette);
        v("hair", hair);
        v("skirt", skirt);
    }

    // A new object named `name` under `parent` (none: the scene root) with a
    // body of `plan` and an animator playing `controller` (may be null).
    static Body* Create(BodyPlan* plan, Transform* parent = nullptr, const std::string& name = "Model",
                        const BodyShape& shape = {}, class AnimatorController* controller = nullptr);

    void Awake() override;
    // Makes (or finds) the parts; runs once per object, on Awake.
    void Build();

    Transform* Part(const std::string& name) const;
    Transform* Anchor(const std::string& name) const;
    // The renderers of every part in plan order; of one palette slot.
    std::vector<MeshRenderer*> Renderers() const;
    std::vector<MeshRenderer*> Renderers(const std::string& color) const;
    MeshRenderer* Renderer(const std::string& part) const;
    // The body's own material of a palette slot (shared by its parts of that slot).
    Material* SlotMaterial(const std::string& color) const;
    // Recolours one slot of this body only.
    void SetColor(const std::string& color, const glm::vec4& value);
    void ShowHair(bool shown);
    void ShowSkirt(bool shown);

    Ref<BodyPlan> plan;
    BodyShape shape;
    std::map<std::string, glm::vec4> palette;  // over the plan's
    bool hair = true;
    bool skirt = false;

private:
    void ShowSlot(const std::string& slot, bool shown);

    bool built = false;
    std::map<std::string, Ref<Material>> materials;
};

}  // namespace eng
