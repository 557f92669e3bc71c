/*
 * Turns a plan's part and anchor lists into child objects, and later finds those children again by
 * path. Build does the work once per body, walking the plan in order so that a parent exists
 * before its children are placed under it. Part and Anchor keep no pointers: each call asks the
 * plan for a path and walks it down from the body's own object, and the renderer, slot and
 * visibility methods go through Part. Colours live in per-body materials made on first request, so
 * recolouring one body leaves other bodies' materials alone.
 */
#include "engine/kit/Body.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/MeshFilter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {

Body* Body::Create(BodyPlan* bodyPlan, Transform* parent, const std::string& name, const BodyShape& bodyShape,
                   AnimatorController* controller) {
    GameObject* object = GameObject::Create(name);
    if (parent != nullptr) object->transform()->SetParent(parent, false);
    auto* animator = object->AddComponent<Animator>();
    // Set before the body wakes, so its parts are built once and the animator binds to them.
    auto* body = object->AddComponent<Body>();
    body->plan = bodyPlan;
    body->shape = bodyShape;
    // An Awake that ran while the plan was still null returned without setting `built`, so this
    // call can still do the building.
    body->Build();
    if (controller != nullptr) animator->SetRuntimeAnimatorController(controller);
    animator->Rebind();
    return body;
}

void Body::Awake() {
    Build();
}

void Body::Build() {
    if (built) return;
    const BodyPlan* p = plan.Get();
    if (p == nullptr) return;
    // Set only once a plan is known, so a body without one stays unbuilt and can be built later.
    built = true;
    Transform* root = transform();
    for (const BodyPartDef& def : p->parts) {
        Transform* parent = def.parent.empty() ? root : Part(def.parent);
        if (parent == nullptr) continue;  // the plan reported it
        Transform* part = parent->Find(def.name);
        if (part == nullptr) {
            part = GameObject::Create(def.name)->transform();
            part->SetParent(parent, false);
        }
        // A joint moves with its parent's stretch, not with the part's own. Under an Arm parent
        // with height 1.1 and armLength 1.2, a y of -0.3 becomes -0.3 * 1.2 * 1.1 = -0.396. Parts
        // directly under the body scale by height alone.
        const glm::vec3 along = def.parent.empty() ? shape.Factor(BodyScale::Fixed)
                                                   : shape.Factor(p->FindPart(def.parent)->scale);
        part->SetLocalPosition(def.position * along);
        part->SetLocalRotation(QuatFromEuler(def.rotation));
        part->SetLocalScale(glm::vec3(1));
        auto* filter = part->gameObject()->GetComponent<MeshFilter>();
        if (filter == nullptr) filter = part->gameObject()->AddComponent<MeshFilter>();
        // A mesh already present stays, even if the shape has changed since it was made.
        if (filter->mesh() == nullptr) filter->SetMesh(p->MeshOf(def, shape));
        auto* renderer = part->gameObject()->GetComponent<MeshRenderer>();
        if (renderer == nullptr) renderer = part->gameObject()->AddComponent<MeshRenderer>();
        // Done for re-used children too, so that a later SetColor on this body reaches them.
        if (!def.color.empty()) renderer->SetSharedMaterial(SlotMaterial(def.color));
    }
    for (const BodyAnchorDef& def : p->anchors) {
        Transform* parent = def.parent.empty() ? root : Part(def.parent);
        if (parent == nullptr) continue;
        Transform* anchor = parent->Find(def.name);
        if (anchor == nullptr) {
            anchor = GameObject::Create(def.name)->transform();
            anchor->SetParent(parent, false);
        }
        const glm::vec3 along = def.parent.empty() ? shape.Factor(BodyScale::Fixed)
                                                   : shape.Factor(p->FindPart(def.parent)->scale);
        anchor->SetLocalPosition(def.position * along);
        anchor->SetLocalRotation(QuatFromEuler(def.rotation));
    }
    // The flags are applied after the loops because ShowSlot can only switch objects that already
    // exist.
    ShowSlot("Hair", hair);
    ShowSlot("Skirt", skirt);
    if (auto* animator = gameObject()->GetComponent<Animator>()) {
        if (animator->avatar() == nullptr) animator->SetAvatar(plan.Get());
        animator->Rebind();
    }
}

// Gives null without a plan, for a name the plan lacks, or when no child sits at the path.
Transform* Body::Part(const std::string& name) const {
    const BodyPlan* p = plan.Get();
    if (p == nullptr || !p->Names(name)) return nullptr;
    return transform()->Find(p->PathOf(name));
}

Transform* Body::Anchor(const std::string& name) const {
    const BodyPlan* p = plan.Get();
    if (p == nullptr) return nullptr;
    std::string path = p->AnchorPath(name);
    return path.empty() ? nullptr : transform()->Find(path);
}

std::vector<MeshRenderer*> Body::Renderers() const {
    std::vector<MeshRenderer*> out;
    if (const BodyPlan* p = plan.Get())
        for (const BodyPartDef& def : p->parts)
            if (MeshRenderer* r = Renderer(def.name)) out.push_back(r);
    return out;
}

std::vector<MeshRenderer*> Body::Renderers(const std::string& color) const {
    std::vector<MeshRenderer*> out;
    if (const BodyPlan* p = plan.Get())
        for (const BodyPartDef& def : p->parts)
            if (def.color == color)
                if (MeshRenderer* r = Renderer(def.name)) out.push_back(r);
    return out;
}

MeshRenderer* Body::Renderer(const std::string& part) const {
    Transform* t = Part(part);
    return t ? t->gameObject()->GetComponent<MeshRenderer>() : nullptr;
}

// A slot's colour comes from this body's palette, then the plan's, else white. The result is
// cached, so editing `palette` directly does not recolour a material already made; SetColor
// updates both.
Material* Body::SlotMaterial(const std::string& color) const {
    auto it = materials.find(color);
    if (it != materials.end() && it->second) return it->second.Get();
    glm::vec4 value(1);
    if (auto own = palette.find(color); own != palette.end()) {
        value = own->second;
    } else if (const BodyPlan* p = plan.Get()) {
        if (auto def = p->palette.find(color); def != p->palette.end()) value = def->second;
    }
    Material* m = Material::Create(gameObject()->name() + " " + color);
    m->color = value;
    const_cast<Body*>(this)->materials[color] = m;
    return m;
}

void Body::SetColor(const std::string& color, const glm::vec4& value) {
    palette[color] = value;
    // Needed for a material that was already cached, which the palette entry alone would not
    // change.
    SlotMaterial(color)->color = value;
}

void Body::ShowHair(bool shown) {
    // Stored as well as applied, so a call made before the body is built still takes effect in
    // Build.
    hair = shown;
    ShowSlot("Hair", shown);
}

void Body::ShowSkirt(bool shown) {
    skirt = shown;
    ShowSlot("Skirt", shown);
}

void Body::ShowSlot(const std::string& slot, bool shown) {
    if (const BodyPlan* p = plan.Get())
        for (const BodyPartDef& def : p->parts)
            if (def.slot == slot)
                if (Transform* t = Part(def.name)) t->gameObject()->SetActive(shown);
}

}  // namespace eng
