// A body plan of the character kit: the named rigid parts of a body (a
// primitive mesh each, placed at a joint under its parent part), the anchors
// where items, hats, coats and effects attach, the optional hair and skirt
// slots and the default palette. It is also the body's avatar: clips and
// controllers name its parts, and it maps each to its path. Loaded as
// {"type": "BodyPlan", "fields": ...} from assets/anim/bodies/; `Body`
// builds one on an object.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Avatar.h"
#include "engine/anim/Mesh.h"
#include "engine/kit/BodyShape.h"
#include "engine/render/PrimitiveMesh.h"

namespace eng {

struct BodyPartDef {
    std::string name;
    std::string parent;                          // empty: the body's own object
    glm::vec3 position{0};                       // the joint, from the parent's joint
    glm::vec3 rotation{0};                       // rest turn, Euler degrees
    PrimitiveShape shape = PrimitiveShape::Box;  // Box, Sphere, Capsule, Cylinder or Cone
    glm::vec3 size{0.2f};  // extent of the mesh on each axis (a cone's base to tip along y)
    glm::vec3 offset{0};   // the mesh's centre (a cone's base) from the joint
    glm::vec3 turn{0};     // the mesh's own turn, Euler degrees
    int segments = 8;
    std::string color;  // palette slot
    BodyScale scale = BodyScale::Fixed;
    std::string slot;     // "Hair" or "Skirt": shown only when the body asks for it
    bool mirror = false;  // a ".L" part also makes its ".R" twin across x

    template <class V>
    void Visit(V& v) {
        v("name", name);
        v("parent", parent);
        v("position", position);
        v("rotation", rotation);
        v("shape", shape);
        v("size", size);
        v("offset", offset);
        v("turn", turn);
        v("segments", segments);
        v("color", color);
        v("scale", scale);
        v("slot", slot);
        v("mirror", mirror);
    }
};

struct BodyAnchorDef {
    std::string name;
    std::string parent;  // a part; empty: the body's own object
    glm::vec3 position{0};
    glm::vec3 rotation{0};

    template <class V>
    void Visit(V& v) {
        v("name", name);
        v("parent", parent);
        v("position", position);
        v("rotation", rotation);
    }
};

class BodyPlan final : public Avatar {
    ENG_TYPE(BodyPlan, Avatar)

    template <class V>
    void Visit(V& v) {
        v("parts", parts);
        v("anchors", anchors);
        v("palette", palette);
    }

    // Adds the mirrored twins, checks names and parents (reporting file and
    // entry, dropping what cannot be placed) and fills the avatar's paths.
    void Awake() override;

    const BodyPartDef* FindPart(const std::string& name) const;
    const BodyAnchorDef* FindAnchor(const std::string& name) const;
    // The child path of an anchor under the body's object; empty when unknown.
    // Parts' paths are the avatar's (`PathOf`).
    std::string AnchorPath(const std::string& name) const;
    // The part's mesh at these proportions, shared by every body that asks for the same.
    std::shared_ptr<Mesh> MeshOf(const BodyPartDef& part, const BodyShape& shape) const;

    std::vector<BodyPartDef> parts;  // parents before children
    std::vector<BodyAnchorDef> anchors;
    std::map<std::string, glm::vec4> palette;  // slot -> colour

private:
    std::map<std::string, std::string> anchorPaths;
    mutable std::map<std::string, std::shared_ptr<Mesh>> meshes;
};

}  // namespace eng
