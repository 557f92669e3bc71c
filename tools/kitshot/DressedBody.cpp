/*
 * Turns a skin name and a list of item names into a dressed kit body by reading JSON asset files.
 * DressedBody settles the body's shape first, because creation needs it, then colours the new body
 * and passes the skin's and items' template files to WearTemplate. That picks an anchor for each
 * top-level child, and BuildNode recreates the child's tree below it. Files are found under the
 * assets folder given in Dress, but materials are loaded through eng::Resources.
 */
#include "tools/kitshot/DressedBody.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/anim/MeshFilter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Serialize.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/TrailRenderer.h"

namespace tools {

namespace {

using Json = nlohmann::json;

Json ReadJson(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        eng::Log::Error("cannot read " + path);
        return Json();
    }
    // With exceptions off, malformed text gives a discarded value without a log line; is_object()
    // rejects it just as it rejects the null of an unreadable file.
    return Json::parse(in, nullptr, false);
}

// Anything but an array of exactly three gives the fallback, including the null that callers pass
// for an absent field. The three elements must be numbers, or get throws.
glm::vec3 Vec3(const Json& j, glm::vec3 fallback) {
    if (!j.is_array() || j.size() != 3) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

// The anchor of the kit that stands for each attachment point of the game.
std::string AnchorOf(const std::string& position) {
    if (position == "RIGHT_HAND") return "RightHandItem";
    if (position == "LEFT_HAND") return "LeftHandItem";
    if (position == "RIGHT_OUT") return "BackHolster";
    if (position == "LEFT_OUT") return "HipHolster";
    if (position == "COAT") return "CoatAnchor";
    if (position == "HAT") return "HatAnchor";
    if (position == "LEFT_FOOT") return "LeftFootAnchor";
    if (position == "RIGHT_FOOT") return "RightFootAnchor";
    // An unknown or empty name has no anchor; WearTemplate then uses the body's root.
    return "";
}

// Builds the drawn part of a template node (transforms, primitive meshes and
// their materials, trails); the game's own components are left out.
void BuildNode(const Json& node, eng::Transform* parent) {
    auto* object = eng::GameObject::Create(node.value("name", "Part"));
    object->transform()->SetParent(parent, false);
    // A weapon's trail waits hidden for its swing.
    if (!node.value("active", true)) object->SetActive(false);
    // An absent position leaves the part at its parent's origin, and an absent scale below means 1
    // on each axis.
    object->transform()->SetLocalPosition(Vec3(node.value("position", Json()), {0, 0, 0}));
    // A rotation that is not a list of three is skipped, so the object keeps the one it was
    // created with.
    if (auto r = node.find("rotation"); r != node.end() && r->is_array() && r->size() == 3)
        object->transform()->SetLocalEulerAngles(Vec3(*r, {0, 0, 0}));
    object->transform()->SetLocalScale(Vec3(node.value("scale", Json()), {1, 1, 1}));
    for (const Json& c : node.value("components", Json::array())) {
        const std::string type = c.value("type", "");
        const Json fields = c.value("fields", Json::object());
        if (type == "PrimitiveMesh") {
            auto* pm = object->AddComponent<eng::PrimitiveMesh>();
            const std::string shape = fields.value("shape", "Box");
            const std::vector<std::pair<const char*, eng::PrimitiveShape>> shapes{
                {"Box", eng::PrimitiveShape::Box},
                {"Sphere", eng::PrimitiveShape::Sphere},
                {"Capsule", eng::PrimitiveShape::Capsule},
                {"Cylinder", eng::PrimitiveShape::Cylinder},
                {"Cone", eng::PrimitiveShape::Cone},
                {"Plane", eng::PrimitiveShape::Plane},
                {"Extrusion", eng::PrimitiveShape::Extrusion}};
            // A shape name outside the table leaves the component's own default; an absent one
            // counts as Box.
            for (const auto& [name, value] : shapes)
                if (shape == name) pm->shape = value;
            // Each absent field keeps the value the new component already has.
            pm->size = Vec3(fields.value("size", Json()), pm->size);
            pm->radius = fields.value("radius", pm->radius);
            pm->height = fields.value("height", pm->height);
            pm->segments = fields.value("segments", pm->segments);
            // Cleared first so that the outline holds only the file's points, each of which needs
            // two numbers.
            pm->outline.clear();
            for (const Json& p : fields.value("outline", Json::array()))
                pm->outline.emplace_back(p[0].get<float>(), p[1].get<float>());
            // Reuses a filter the object already has. The mesh is built last, once all the fields
            // above are in place.
            auto* filter = object->GetComponent<eng::MeshFilter>();
            if (filter == nullptr) filter = object->AddComponent<eng::MeshFilter>();
            filter->SetMesh(pm->Build());
        } else if (type == "TrailRenderer") {
            auto* trail = object->AddComponent<eng::TrailRenderer>();
            eng::SerialContext ctx;
            ctx.where = node.value("name", "Part");
            // The trail type's own field reader fills the component, so its fields need no
            // handling here.
            trail->Type().readFields(trail, fields, ctx);
        } else if (type == "MeshRenderer") {
            auto* renderer = object->AddComponent<eng::MeshRenderer>();
            // The first material that loads is used and the rest are ignored: if the first of
            // three is missing, the second is set.
            for (const Json& m : fields.value("materials", Json::array()))
                if (auto* mat = eng::Resources::LoadAsset<eng::Material>(m.value("asset", ""))) {
                    renderer->SetSharedMaterial(mat);
                    break;
                }
        }
    }
    for (const Json& child : node.value("children", Json::array())) BuildNode(child, object->transform());
}

// The returned colour means something only when found is true, which tells a missing material from
// a black one. Resetting found on entry lets a caller reuse one variable for several lookups.
glm::vec4 MaterialColor(const Json& ref, bool& found) {
    found = false;
    if (!ref.is_object()) return {};
    auto* mat = eng::Resources::LoadAsset<eng::Material>(ref.value("asset", ""));
    if (mat == nullptr) return {};
    found = true;
    return mat->color;
}

}  // namespace

// The model parts of a worn-item or skin template: each top-level child that
// names its attachment point goes onto that anchor of the body.
void WearTemplate(eng::Body* body, const std::string& path, const char* modelType, bool holstered) {
    // A skin without parts has no template.
    if (std::string(modelType) == "SkinModel" && !std::filesystem::exists(path)) return;
    const Json file = ReadJson(path);
    if (!file.is_object() || !file.contains("template")) return;
    for (const Json& child : file["template"].value("children", Json::array())) {
        std::string position;
        for (const Json& c : child.value("components", Json::array()))
            if (c.value("type", "") == modelType) {
                const Json fields = c.value("fields", Json::object());
                // A part with RIGHT_HAND in use and RIGHT_OUT out of use goes to BackHolster when
                // holstered, otherwise to RightHandItem. A part with no place for being out of use
                // stays where it is worn.
                position = fields.value(holstered ? "notUsePostion" : "usingPostion", "");
                if (position.empty()) position = fields.value("usingPostion", "");
            }
        const std::string anchor = AnchorOf(position);
        // The root also serves when this body has no such anchor, so the part is built either way.
        eng::Transform* at = anchor.empty() ? body->transform() : body->Anchor(anchor);
        if (at == nullptr) at = body->transform();
        BuildNode(child, at);
    }
}

eng::Body* DressedBody(eng::BodyPlan* plan, eng::AnimatorController* controller, const std::string& name,
                       const Dress& dress) {
    Json skinData, vipBody;
    if (!dress.skin.empty()) {
        skinData =
            ReadJson(dress.assets + "/Resources/SkinData/" + dress.skin + ".json").value("fields", Json());
        if (skinData.value("baseType", "") == "VIP") {
            const Json bodyFile = ReadJson(dress.assets + "/templates/bodies/" + dress.skin + ".json");
            // An unusable body file gives an empty list, so vipBody stays null and the default
            // shape is used.
            const Json components = bodyFile.is_object() && bodyFile.contains("template")
                                        ? bodyFile["template"].value("components", Json::array())
                                        : Json::array();
            for (const Json& comp : components)
                if (comp.value("type", "") == "Body") vipBody = comp.value("fields", Json());
        }
    }
    eng::BodyShape shape;
    if (vipBody.is_object() && vipBody.contains("shape")) {
        const Json& s = vipBody["shape"];
        shape.height = s.value("height", 1.0f);
        shape.head = s.value("head", 1.0f);
        shape.girth = s.value("girth", 1.0f);
        shape.armLength = s.value("armLength", 1.0f);
        shape.legLength = s.value("legLength", 1.0f);
    }
    eng::Body* body = eng::Body::Create(plan, nullptr, name, shape, controller);
    // Kept in a named variable because items() only refers to the object it walks. These colours
    // go on before the skin's materials, which therefore win where both set the same slot.
    const Json vipPalette = vipBody.is_object() ? vipBody.value("palette", Json::object()) : Json::object();
    for (const auto& [slot, color] : vipPalette.items())
        body->SetColor(slot, {color[0].get<float>(), color[1].get<float>(), color[2].get<float>(), 1});
    // Without a skin this stays null, and the plan's colours, hair and skirt are left untouched.
    if (skinData.is_object()) {
        bool found = false;
        glm::vec4 color = MaterialColor(skinData.value("bodyMaterial", Json()), found);
        if (found) body->SetColor("shirt", color);
        color = MaterialColor(skinData.value("faceMaterial", Json()), found);
        if (found) body->SetColor("skin", color);
        color = MaterialColor(skinData.value("hairMaterial", Json()), found);
        // Hair needs a material and is turned off for a skin with its own body; the skirt follows
        // the same rule.
        body->ShowHair(found && !vipBody.is_object());
        if (found) body->SetColor("hair", color);
        color = MaterialColor(skinData.value("skirtMaterial", Json()), found);
        body->ShowSkirt(found && !vipBody.is_object());
        if (found) body->SetColor("skirt", color);
        // Skin parts take their in-use anchors even when the items are holstered.
        WearTemplate(body, dress.assets + "/templates/skins/" + dress.skin + ".json", "SkinModel", false);
    }
    // Both an empty name and "-" stand for no item.
    for (const std::string& item : dress.items)
        if (!item.empty() && item != "-")
            WearTemplate(body, dress.assets + "/templates/items/" + item + ".json", "ItemModel",
                         dress.holstered);
    return body;
}

}  // namespace tools
