// itemicons: an icon for every item and skin, drawn on the CPU (no display
// or GL needed) into the generated assets folder at build time:
//   itemicons --out DIR [--assets DIR] [--size PIXELS]
// Each item's worn template is put on the kit's humanoid as the game wears it
// (a sword in its holster on the back, where it shows its length) and drawn
// alone (a fighting style with the hands or feet it dresses); each skin is drawn on the
// body it dresses. The pictures are DIR/Icons/Items/<template>.png and DIR/Icons/Skins/<skinName>.png, each
// with its sprite resource (.json) beside it, listed in DIR/Icons/manifest.txt.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <glm/geometric.hpp>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/storage/Png.h"
#include "engine/ui/UiSystem.h"
#include "tools/kitshot/DressedBody.h"

namespace fs = std::filesystem;

namespace {

struct Shot {
    std::string name;  // the resource name under Icons/
    tools::Dress dress;
    bool bodyShown = false;
    std::vector<std::string> bodyParts;  // drawn even when the body is not
};

// Frames every shown mesh from the front, a little from above and to the side.
void Frame(eng::Camera* camera) {
    std::vector<std::pair<glm::vec3, float>> spheres;
    glm::vec3 lo(0), hi(0);
    for (eng::Drawable* d : eng::RenderWorld::Get().drawables()) {
        glm::vec3 c;
        float r = 0;
        // Meshes only: a blob shadow on the ground is not drawn here.
        if (d->kind() != eng::DrawableKind::Mesh || !d->shown() || !d->WorldBounds(c, r)) continue;
        if (spheres.empty()) lo = hi = c;
        lo = glm::min(lo, c - glm::vec3(r));
        hi = glm::max(hi, c + glm::vec3(r));
        spheres.emplace_back(c, r);
    }
    const glm::vec3 center = (lo + hi) * 0.5f;
    float radius = 0.05f;
    for (const auto& [c, r] : spheres) radius = std::max(radius, glm::distance(c, center) + r);
    const glm::vec3 from = glm::normalize(glm::vec3(0.35f, 0.3f, -1.0f));
    const float distance = radius / std::sin(glm::radians(camera->fieldOfView * 0.5f));
    camera->transform()->SetPosition(center + from * distance);
    camera->transform()->LookAt(center, {0, 1, 0});
    camera->nearClipPlane = std::max(0.01f, distance - radius * 3);
    camera->farClipPlane = distance + radius * 3;
}

bool Write(const fs::path& out, const std::string& name, const eng::RgbaImage& image) {
    const fs::path png = out / (name + ".png");
    fs::create_directories(png.parent_path());
    const std::vector<uint8_t> bytes = eng::Png::Encode(image);
    std::ofstream file(png, std::ios::binary | std::ios::trunc);
    if (bytes.empty() ||
        !file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return false;
    nlohmann::ordered_json sprite = {{"type", "Sprite"},
                                     {"fields",
                                      {{"name", fs::path(name).filename().string()},
                                       {"texture", name + ".png"},
                                       {"rect", {0, 0, image.width, image.height}},
                                       {"pixelsPerUnit", 100}}}};
    std::ofstream(out / (name + ".json")) << sprite.dump(1) << "\n";
    return true;
}

std::vector<Shot> Shots(const std::string& assets) {
    std::vector<Shot> shots;
    std::vector<fs::path> items, skins;
    for (const auto& e : fs::directory_iterator(fs::path(assets) / "templates" / "items"))
        if (e.path().extension() == ".json") items.push_back(e.path());
    for (const auto& e : fs::directory_iterator(fs::path(assets) / "Resources" / "SkinData"))
        if (e.path().extension() == ".json") skins.push_back(e.path());
    std::sort(items.begin(), items.end());
    std::sort(skins.begin(), skins.end());
    for (const fs::path& p : items) {
        Shot s;
        s.name = "Icons/Items/" + p.stem().string();
        s.dress.assets = assets;
        s.dress.items = {p.stem().string()};
        // A sword held out points at the camera; on the back it shows its whole length (two cross there).
        s.dress.holstered = fs::exists(fs::path(assets) / "Resources" / "ItemData" / "Sword" / p.filename());
        // Wraps and glows alone float in the air: a style is shown on the fists or feet it dresses.
        if (fs::exists(fs::path(assets) / "Resources" / "ItemData" / "Fighting" / p.filename())) {
            std::ifstream in(p);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (text.find("_HAND\"") != std::string::npos)
                s.bodyParts.insert(s.bodyParts.end(), {"Hand.L", "Hand.R", "LowerArm.L", "LowerArm.R"});
            if (text.find("_FOOT\"") != std::string::npos)
                s.bodyParts.insert(s.bodyParts.end(), {"Foot.L", "Foot.R"});
        }
        shots.push_back(std::move(s));
    }
    for (const fs::path& p : skins) {
        std::ifstream in(p);
        const nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
        const std::string skinName =
            data.is_object() ? data.value("fields", nlohmann::json::object()).value("skinName", "") : "";
        if (skinName.empty()) continue;
        Shot s;
        s.name = "Icons/Skins/" + skinName;
        s.dress.assets = assets;
        s.dress.skin = p.stem().string();
        s.bodyShown = true;
        shots.push_back(std::move(s));
    }
    return shots;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, assets = ISLES_ASSETS_DIR;
    int size = 128;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--out")
            out = next();
        else if (a == "--assets")
            assets = next();
        else if (a == "--size")
            size = std::max(16, std::atoi(next().c_str()));
        else {
            std::fprintf(stderr, "itemicons: unknown argument %s\n", a.c_str());
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: itemicons --out DIR [--assets DIR] [--size PIXELS]\n");
        return 2;
    }
    eng::Runtime runtime;
    runtime.SetAssetsDir(assets);
    eng::UiSystem::Get().SetScreenSize({static_cast<float>(size), static_cast<float>(size)});
    auto* plan = eng::Resources::LoadAsset<eng::BodyPlan>("anim/bodies/Humanoid");
    auto* controller = eng::Resources::LoadAsset<eng::AnimatorController>("anim/controllers/Humanoid.Sword");
    if (plan == nullptr || controller == nullptr) {
        std::fprintf(stderr, "itemicons: no humanoid body in %s\n", assets.c_str());
        return 1;
    }
    auto* cameraObject = eng::GameObject::Create("Camera");
    auto* camera = cameraObject->AddComponent<eng::Camera>();
    camera->fieldOfView = 30;
    camera->fogDensity = 0;
    auto* sun = eng::GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, -30, 0});  // the islands' sun
    sun->AddComponent<eng::Light>();

    std::vector<std::string> written;
    int failures = 0;
    for (const Shot& shot : Shots(assets)) {
        eng::Body* body = tools::DressedBody(plan, controller, shot.name, shot.dress);
        body->transform()->SetEulerAngles({0, 180, 0});
        if (!shot.bodyShown) {
            for (eng::MeshRenderer* r : body->Renderers()) r->SetEnabled(false);
            for (const std::string& part : shot.bodyParts)
                if (eng::MeshRenderer* r = body->Renderer(part)) r->SetEnabled(true);
        }
        if (auto* animator = body->gameObject()->GetComponent<eng::Animator>()) {
            for (int f = 0; f < 60; ++f) animator->Advance(1.0f / 120);
            animator->SetSpeed(0);
        }
        runtime.Step(1.0f / 60);
        // Square pictures: the camera's aspect follows the screen size.
        eng::UiSystem::Get().SetScreenSize({static_cast<float>(size), static_cast<float>(size)});
        Frame(camera);
        eng::FramePlan frame;
        eng::FrameBuilder::Build(*camera, false, frame);
        const eng::RgbaImage image = eng::SoftwareRasterizer::Draw(frame, size, size, 3, true);
        if (frame.opaque.empty() && frame.blended.empty()) {
            std::fprintf(stderr, "itemicons: %s shows nothing\n", shot.name.c_str());
            ++failures;
        } else if (!Write(out, shot.name, image)) {
            std::fprintf(stderr, "itemicons: cannot write %s\n", shot.name.c_str());
            ++failures;
        } else {
            written.push_back(shot.name);
        }
        eng::Destroy(body->gameObject());
        runtime.Step(1.0f / 60);
    }
    std::ofstream manifest(fs::path(out) / "Icons" / "manifest.txt", std::ios::trunc);
    for (const std::string& name : written) manifest << name << "\n";
    return failures == 0 && manifest ? 0 : 1;
}
