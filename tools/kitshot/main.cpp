// kitshot: a picture of the character kit. Lines up bodies of the given plans
// (one row each) in the given animator states (one column each), each posed
// the `--at` seconds of its column into its state, holding a test sword in the right hand, one
// on the back and a hat, and writes the frame as a PNG. Used to look at the
// bodies and their clips:
//   kitshot --plans Humanoid,Brute --states Idle,Run,Attack,Die --at 0.5,0.2,0.3,1 --out kit.png
// (--turn DEG turns the bodies; 0 shows their backs, as the follow camera does).
// --wear puts worn-item templates on each column's body instead of the test
// items, read from assets/templates/items/ ("+" joins the items of one body,
// "," separates the columns; "-" wears nothing), each part on the anchor its
// item model names (--holstered: the anchor it takes while not in use);
// --skins dresses each column's body in a skin (its colours, its parts from
// assets/templates/skins/ and, for a skin with a body of its own, that body):
//   kitshot --states Idle,Idle --wear "StrawHat+BlackCape+Cutlass,TopHat+IronMace" --skins default,mac
// --live SECONDS plays the last SECONDS before each column's time frame by
// frame (1/60 s), so the swing trails the clips' events show are drawn:
//   kitshot --states Attack,Cast4 --at 0.33,0.45 --live 0.3 --wear Cutlass,DarkSword
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/MeshFilter.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/kit/Body.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "tools/ShotArguments.h"
#include "tools/kitshot/DressedBody.h"
#include "tools/kitshot/TrailSwitch.h"

namespace {

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ','))
        if (!item.empty()) out.push_back(item);
    return out;
}

eng::GameObject* Shape(const std::string& name, std::shared_ptr<eng::Mesh> mesh, glm::vec4 color,
                       eng::Transform* parent, glm::vec3 at) {
    auto* object = eng::GameObject::Create(name);
    object->transform()->SetParent(parent, false);
    object->transform()->SetLocalPosition(at);
    object->AddComponent<eng::MeshFilter>()->SetMesh(std::move(mesh));
    eng::Material* m = eng::Material::Create(name);
    m->color = color;
    object->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(m);
    return object;
}

// A sword held at its grip, the blade along the anchor's +z.
void Sword(eng::Transform* anchor) {
    if (anchor == nullptr) return;
    auto* sword = eng::GameObject::Create("Sword");
    sword->transform()->SetParent(anchor, false);
    Shape("Grip", eng::Primitives::Box({0.05f, 0.05f, 0.2f}), {0.45f, 0.28f, 0.16f, 1}, sword->transform(),
          {0, 0, 0});
    Shape("Guard", eng::Primitives::Box({0.24f, 0.05f, 0.05f}), {0.96f, 0.76f, 0.26f, 1}, sword->transform(),
          {0, 0, 0.11f});
    Shape("Blade", eng::Primitives::Box({0.08f, 0.025f, 0.75f}), {0.88f, 0.9f, 0.94f, 1}, sword->transform(),
          {0, 0, 0.5f});
}

void Hat(eng::Transform* anchor) {
    if (anchor == nullptr) return;
    Shape("Brim", eng::Primitives::Cylinder(0.34f, 0.04f, 10), {0.96f, 0.86f, 0.5f, 1}, anchor, {0, 0.0f, 0});
    Shape("Crown", eng::Primitives::Cylinder(0.2f, 0.16f, 10), {0.96f, 0.86f, 0.5f, 1}, anchor,
          {0, 0.09f, 0});
    Shape("Band", eng::Primitives::Cylinder(0.205f, 0.05f, 10), {0.86f, 0.2f, 0.2f, 1}, anchor,
          {0, 0.05f, 0});
}

struct Options {
    std::vector<std::string> plans{"Humanoid"};
    std::vector<std::string> states{"Idle", "Run", "Attack", "Die"};
    std::string kind = "Sword";
    std::vector<float> at{0.5f, 0.2f, 0.3f, 1.0f};
    std::string assets = ISLES_ASSETS_DIR;
    float turn = 200;  // the bodies' heading in degrees; 0 shows their backs, as the follow camera does
    std::vector<std::string> wear;   // per column: item template names joined by "+"
    std::vector<std::string> skins;  // per column: a skin name
    bool holstered = false;
    float live = 0;  // seconds played frame by frame before the picture
};

Options options;

struct Column {
    eng::Animator* animator;
    float played;  // seconds the column plays live
};
std::vector<Column> liveColumns;

// Parameter writes that lead from Idle into each state.
void Enter(eng::Animator* a, const std::string& state) {
    if (state == "Run") a->SetFloat("Speed", 1);
    if (state == "Die") a->SetBool("Dead", true);
    if (state == "Stunned") a->SetBool("Stuning", true);
    if (state == "Talk") a->SetBool("Talk", true);
    if (state == "Win") a->SetTrigger("Win");
    if (state == "Hit") a->SetTrigger("Hit");
    if (state == "Jump") a->SetTrigger("Jumping");
    if (state == "Fall") a->SetBool("Grounded", false);
    if (state == "Land") {
        a->SetBool("Grounded", false);
        a->Advance(0.3f);
        a->SetBool("Grounded", true);
    }
    if (state == "Attack" || state.rfind("Cast", 0) == 0) {
        a->SetBool("Casting", true);
        a->SetInteger("SkillId", state == "Attack" ? 0 : std::stoi(state.substr(4)));
    }
}

void Boot(eng::Runtime& runtime) {
    runtime.SetAssetsDir(options.assets);
    auto* camera = eng::GameObject::Create("Camera");
    camera->SetTag("MainCamera");
    auto* cam = camera->AddComponent<eng::Camera>();
    cam->fieldOfView = 30;
    const float columns = static_cast<float>(options.states.size());
    const float rows = static_cast<float>(options.plans.size());
    const float spacing = 1.6f, depth = 2.2f;
    const float width = columns * spacing, far = rows * depth;
    camera->transform()->SetPosition({0, 2.2f + far * 0.55f, -4.5f - width * 0.95f});
    camera->transform()->LookAt({0, 0.7f, far * 0.35f}, {0, 1, 0});
    auto* sun = eng::GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, -30, 0});  // the islands' sun
    sun->AddComponent<eng::Light>();
    auto* ground = eng::GameObject::Create("Ground");
    Shape("Grass", eng::Primitives::Box({width + 4, 0.1f, far + 4}), {0.55f, 0.78f, 0.38f, 1},
          ground->transform(), {0, -0.05f, far / 2 - depth / 2});
    for (size_t r = 0; r < options.plans.size(); ++r) {
        const std::string& planName = options.plans[r];
        auto* plan = eng::Resources::LoadAsset<eng::BodyPlan>("anim/bodies/" + planName);
        auto* controller = eng::Resources::LoadAsset<eng::AnimatorController>("anim/controllers/" + planName +
                                                                              "." + options.kind);
        if (plan == nullptr || controller == nullptr) {
            eng::Log::Error("kitshot: no body plan or controller for \"" + planName + "\"");
            continue;
        }
        for (size_t c = 0; c < options.states.size(); ++c) {
            tools::Dress dress;
            dress.assets = options.assets;
            dress.skin = c < options.skins.size() ? options.skins[c] : "";
            dress.holstered = options.holstered;
            if (c < options.wear.size()) {
                std::stringstream items(options.wear[c]);
                std::string item;
                while (std::getline(items, item, '+')) dress.items.push_back(item);
            }
            eng::Body* body = tools::DressedBody(plan, controller, planName + " " + options.states[c], dress);
            // Columns run right to left on screen, as the camera looks along +z.
            body->transform()->SetPosition({(columns - 1) * spacing / 2 - static_cast<float>(c) * spacing, 0,
                                            static_cast<float>(r) * depth});
            body->transform()->SetEulerAngles({0, options.turn, 0});
            if (options.wear.empty()) {
                Sword(body->Anchor("RightHandItem"));
                Sword(body->Anchor("BackHolster"));
                Hat(body->Anchor("HatAnchor"));
            }
            auto* animator = body->gameObject()->GetComponent<eng::Animator>();
            body->gameObject()->AddComponent<tools::TrailSwitch>();
            Enter(animator, options.states[c]);
            const float at = options.at.empty() ? 0.0f : options.at[std::min(c, options.at.size() - 1)];
            const float ahead = std::max(0.0f, at - options.live);
            for (float t = 0; t < ahead; t += 1.0f / 120) animator->Advance(1.0f / 120);
            animator->SetSpeed(0);
            liveColumns.push_back({animator, at - ahead});
        }
    }
    if (options.live <= 0) return;
    // Each column starts so that it reaches its time at the last frame.
    const int frames = static_cast<int>(std::lround(options.live * 60));
    for (int f = 0; f < frames; ++f) {
        const float left = static_cast<float>(frames - f) / 60;
        for (const Column& column : liveColumns)
            column.animator->SetSpeed(left <= column.played + 1e-4f ? 1 : 0);
        runtime.Step(1.0f / 60);
    }
    for (const Column& column : liveColumns) column.animator->SetSpeed(0);
    // The picture's frames must not age the trails.
    eng::Time::SetTimeScale(0);
}

}  // namespace

int main(int argc, char** argv) {
    eng::AppOptions app;
    app.frames = 3;
    app.width = 1280;
    app.height = 720;
    const bool read =
        tools::ReadShotArguments("kitshot", argc, argv, app, [](const std::string& a, auto& next) {
            if (a == "--plans")
                options.plans = Split(next());
            else if (a == "--states")
                options.states = Split(next());
            else if (a == "--kind")
                options.kind = next();
            else if (a == "--at") {
                options.at.clear();
                for (const std::string& t : Split(next())) options.at.push_back(std::stof(t));
            } else if (a == "--assets")
                options.assets = next();
            else if (a == "--wear")
                options.wear = Split(next());
            else if (a == "--skins")
                options.skins = Split(next());
            else if (a == "--holstered")
                options.holstered = true;
            else if (a == "--live")
                options.live = std::stof(next());
            else if (a == "--turn")
                options.turn = std::stof(next());
            else
                return false;
            return true;
        });
    if (!read) return 2;
    return eng::Application::Run(app, Boot);
}
