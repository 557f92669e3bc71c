/*
 * Prepares a loaded plan for use and makes the meshes of its parts. Awake expands mirrored parts,
 * then filters parts, then anchors, and records a path for each entry it keeps; the order matters
 * because anchors are checked against the finished part paths. Lookups by name and path afterwards
 * see only what survived. MeshOf works on demand and caches its results in the plan, so bodies of
 * equal proportions share geometry.
 */
#include "engine/kit/BodyPlan.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Serialize.h"
#include "engine/core/Transform.h"
#include "engine/render/Primitives.h"

namespace eng {

namespace {

// "Hand.L" gives "Hand.R"; other names come back unchanged. That lets a twin keep a central parent
// such as "Chest", and lets Awake recognise a part that cannot be mirrored.
std::string Twin(const std::string& name) {
    if (name.size() > 2 && name.ends_with(".L")) return name.substr(0, name.size() - 2) + ".R";
    return name;
}

// Across the body's x = 0 plane: x flips, and so do turns about y and z.
glm::vec3 MirrorPoint(glm::vec3 p) {
    return {-p.x, p.y, p.z};
}
glm::vec3 MirrorTurn(glm::vec3 e) {
    return {e.x, -e.y, -e.z};
}

// Uses the size after scaling, so two shapes that stretch a part equally lead to the same mesh.
std::string Key(const BodyPartDef& part, const glm::vec3& size) {
    return part.name + "|" + std::to_string(size.x) + "," + std::to_string(size.y) + "," +
           std::to_string(size.z);
}

}  // namespace

void BodyPlan::Awake() {
    const std::string where = ResourcePath().empty() ? std::string("BodyPlan") : ResourcePath();
    std::vector<BodyPartDef> all;
    for (const BodyPartDef& part : parts) {
        // Each twin directly follows its original, which keeps parents first: Arm.L, Hand.L
        // becomes Arm.L, Arm.R, Hand.L, Hand.R, and Hand.R finds its parent Arm.R already listed.
        all.push_back(part);
        if (!part.mirror) continue;
        if (Twin(part.name) == part.name) {
            Log::Error(where + ": part \"" + part.name + "\": only a \".L\" part can be mirrored");
            continue;
        }
        BodyPartDef twin = part;
        twin.name = Twin(part.name);
        twin.parent = Twin(part.parent);
        twin.position = MirrorPoint(part.position);
        twin.rotation = MirrorTurn(part.rotation);
        twin.offset = MirrorPoint(part.offset);
        twin.turn = MirrorTurn(part.turn);
        all.push_back(std::move(twin));
    }
    std::vector<BodyPartDef> kept;
    bones.clear();
    for (size_t i = 0; i < all.size(); ++i) {
        BodyPartDef& part = all[i];
        const std::string entry = where + ": part " + std::to_string(i) + " (\"" + part.name + "\")";
        // `bones` doubles as the set of accepted names. The first use of a name wins, and dropping
        // a part also drops its descendants, since their parent is then missing here.
        if (part.name.empty() || bones.count(part.name) != 0) {
            Log::Error(entry + (part.name.empty() ? ": no name" : ": name used twice"));
            continue;
        }
        if (!part.parent.empty() && bones.count(part.parent) == 0) {
            Log::Error(entry + ": parent \"" + part.parent + "\" is not a part named before it");
            continue;
        }
        // The parent's full path is already stored, so "Hand" under "Body/Arm" becomes
        // "Body/Arm/Hand". This must come before the move below empties the part.
        bones[part.name] = part.parent.empty() ? part.name : bones[part.parent] + "/" + part.name;
        kept.push_back(std::move(part));
    }
    parts = std::move(kept);
    anchorPaths.clear();
    std::vector<BodyAnchorDef> placed;
    for (size_t i = 0; i < anchors.size(); ++i) {
        BodyAnchorDef& a = anchors[i];
        const std::string entry = where + ": anchor " + std::to_string(i) + " (\"" + a.name + "\")";
        // Anchors share one set of names with parts, and can hang from a part or the body but not
        // from another anchor.
        if (a.name.empty() || anchorPaths.count(a.name) != 0 || bones.count(a.name) != 0) {
            Log::Error(entry + (a.name.empty() ? ": no name" : ": name used twice"));
            continue;
        }
        if (!a.parent.empty() && bones.count(a.parent) == 0) {
            Log::Error(entry + ": unknown part \"" + a.parent + "\"");
            continue;
        }
        anchorPaths[a.name] = a.parent.empty() ? a.name : bones[a.parent] + "/" + a.name;
        placed.push_back(std::move(a));
    }
    anchors = std::move(placed);
    // A missing colour is only reported; the part stays in the plan.
    for (const BodyPartDef& part : parts)
        if (!part.color.empty() && palette.count(part.color) == 0)
            Log::Error(where + ": part \"" + part.name + "\": colour \"" + part.color +
                       "\" is not in the palette");
}

const BodyPartDef* BodyPlan::FindPart(const std::string& name) const {
    for (const BodyPartDef& p : parts)
        if (p.name == name) return &p;
    return nullptr;
}

const BodyAnchorDef* BodyPlan::FindAnchor(const std::string& name) const {
    for (const BodyAnchorDef& a : anchors)
        if (a.name == name) return &a;
    return nullptr;
}

std::string BodyPlan::AnchorPath(const std::string& name) const {
    auto it = anchorPaths.find(name);
    return it == anchorPaths.end() ? std::string() : it->second;
}

// Callers receive the cached mesh itself, so changing it for one body would change it for the
// others.
std::shared_ptr<Mesh> BodyPlan::MeshOf(const BodyPartDef& part, const BodyShape& shape) const {
    const glm::vec3 factor = shape.Factor(part.scale);
    const glm::vec3 size = part.size * factor;
    const std::string key = Key(part, size);
    if (auto it = meshes.find(key); it != meshes.end()) return it->second;
    // Unit shapes stretched to the size, so spheres become ovals and boxes bricks.
    std::shared_ptr<Mesh> unit;
    // Keeps the detail within 3 to 32: a value of 1 becomes 3 and 100 becomes 32. The counts
    // derived below have their own minimums, as 3 / 2 would give a sphere just 1.
    const int seg = std::clamp(part.segments, 3, 32);
    switch (part.shape) {
        case PrimitiveShape::Sphere:
            unit = Primitives::Sphere(0.5f, seg, std::max(seg / 2, 2));
            break;
        case PrimitiveShape::Capsule:
            unit = Primitives::Capsule(0.5f, 1, seg, std::max(seg / 4, 1));
            break;
        case PrimitiveShape::Cylinder:
            unit = Primitives::Cylinder(0.5f, 1, seg);
            break;
        case PrimitiveShape::Cone:
            unit = Primitives::Cone(0.5f, 1, seg);
            break;
        default:
            unit = Primitives::Box(glm::vec3(1));
            break;
    }
    const glm::quat turn = QuatFromEuler(part.turn);
    const glm::vec3 offset = part.offset * factor;
    std::vector<glm::vec3> points = unit->vertices();
    // Stretch first, then turn, then shift, so `size` is measured along the mesh's own axes. With
    // size (0.1, 0.4, 0.1) and a quarter turn about z, the 0.4 length ends up lying along x.
    for (glm::vec3& p : points) p = offset + turn * (p * size);
    auto mesh = std::make_shared<Mesh>();
    mesh->name = part.name;
    mesh->SetVertices(std::move(points));
    mesh->SetTriangles(unit->triangles());
    // The unit shape's normals would be wrong after an uneven stretch, so they are computed from
    // the final points.
    mesh->RecalculateNormals();
    meshes[key] = mesh;
    return mesh;
}

}  // namespace eng
