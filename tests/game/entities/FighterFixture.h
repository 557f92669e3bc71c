// Fighters built the way a scene wires them (entity, bars, combat, level,
// status effects, animator fan-out, equipment with a weapon, a body model
// with a chest anchor, shadow and name plate), the "GameEffect" pool and the
// game's own effect manager template, for the fighter suites.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/MeshFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/kit/Body.h"
#include "engine/kit/BodyPlan.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/GameApp.h"
#include "game/entities/Entity.h"
#include "game/entities/monsters/Monster.h"
#include "game/entities/rivals/FakePlayer.h"
#include "game/framework/PoolManagerMy.h"
#include "game/gameplay/EffectManager.h"
#include "game/items/Weapon.h"
#include "game/player/Player.h"
#include "game/services/SoundManager.h"
#include "game/world/Map.h"
#include "support/EngineFixture.h"

// Records what a refused or allowed hit did to the monster's aggro.
class AggroMonster : public Monster {
    ENG_TYPE(AggroMonster, Monster)
public:
    template <class V>
    void Visit(V& v) {
        Monster::Visit(v);
    }
    void OnAggro(Entity* attacker) override {
        ++aggroCount;
        lastAttacker = attacker;
    }
    int aggroCount = 0;
    eng::Ref<Entity> lastAttacker;
};

class FighterTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        Reset();
        rt->SetAssetsDir(GameApp::AssetsDir());
        pool = PoolManagerMy::Create("GameEffect");
        auto* tpl = eng::Resources::LoadAsset<eng::GameObject>("templates/EffectManager");
        ASSERT_NE(tpl, nullptr);
        effects = eng::Instantiate(tpl)->GetComponent<EffectManager>();
        ASSERT_NE(effects, nullptr);
    }
    void TearDown() override {
        rt.reset();
        Reset();
        EngineTest::TearDown();
    }
    static void Reset() {
        EffectManager::Instance = nullptr;
        SoundManager::Instance = nullptr;
        Player::localPlayer = nullptr;
    }
    // A solid box on the named layer: ground, walls and blockers.
    static eng::GameObject* Box(const std::string& name, glm::vec3 at, glm::vec3 size, const char* layer) {
        eng::GameObject* go = eng::GameObject::Create(name);
        go->SetLayer(eng::LayerMask::NameToLayer(layer));
        go->transform()->SetPosition(at);
        go->AddComponent<eng::BoxCollider>()->SetSize(size);
        return go;
    }

    struct Parts {
        Entity* entity = nullptr;
        Health* health = nullptr;
        Mana* mana = nullptr;
        Combat* combat = nullptr;
        Level* level = nullptr;
        StatusEffectHandler* effects = nullptr;
        AnimatorHandler* animator = nullptr;
        Equipment* equipment = nullptr;
        Weapon* weapon = nullptr;
        eng::MeshRenderer* body = nullptr;
        eng::Material* bodyMat = nullptr;
    };

    // A fighter of kind T standing at `at`, fighting with the fighting style
    // at melee level `melee` and mastery `mastery`. It starts on the next frame.
    template <class T>
    Parts Make(const std::string& name, glm::vec3 at = {0, 0, 0}, int melee = 10, int mastery = 7) {
        Parts p;
        eng::GameObject* go = eng::GameObject::Create(name);
        go->SetActive(false);
        go->transform()->SetPosition(at);
        auto* capsule = go->AddComponent<eng::CapsuleCollider>();
        capsule->SetCenter({0, 1, 0});
        p.entity = go->AddComponent<T>();
        p.level = go->AddComponent<Level>();
        p.level->baseMeleeLevel = melee;
        p.level->baseDefenseLevel = 1;
        p.health = go->AddComponent<Health>();
        p.mana = go->AddComponent<Mana>();
        p.combat = go->AddComponent<Combat>();
        p.effects = go->AddComponent<StatusEffectHandler>();
        p.animator = go->AddComponent<AnimatorHandler>();
        p.equipment = go->AddComponent<Equipment>();
        for (Energy* bar : std::vector<Energy*>{p.health, p.mana}) {
            bar->entity = p.entity;
            bar->health = p.health;
        }
        p.health->level = p.level;
        p.mana->level = p.level;
        p.combat->entity = p.entity;
        p.combat->level = p.level;
        p.effects->entity = p.entity;
        p.equipment->entity = p.entity;

        eng::GameObject* model = Child(go, "Model");
        eng::GameObject* bodyGo = Child(model, "Body");
        bodyGo->transform()->SetLocalPosition({0, 1, 0});
        bodyGo->AddComponent<eng::MeshFilter>()->SetMesh(eng::Primitives::Capsule(0.5f, 2));
        p.body = bodyGo->AddComponent<eng::MeshRenderer>();
        p.bodyMat = eng::Material::Create(name + " skin");
        p.bodyMat->color = {0.9f, 0.5f, 0.3f, 1};
        p.body->SetSharedMaterial(p.bodyMat);
        auto* animated = bodyGo->AddComponent<eng::Animator>();
        p.animator->animators = {animated};
        eng::GameObject* chest = Child(model, "Chest");
        chest->transform()->SetLocalPosition({0, 1.3f, 0});

        eng::GameObject* weaponGo = Child(go, "Style");
        p.weapon = weaponGo->AddComponent<Weapon>();
        auto* masteryLevel = weaponGo->AddComponent<Level>();
        masteryLevel->current = mastery;
        p.weapon->masteryLevel = masteryLevel;
        p.equipment->Wear(ItemType::FIGHTING, p.weapon);

        p.entity->animator = p.animator;
        p.entity->health = p.health;
        p.entity->mana = p.mana;
        p.entity->equipment = p.equipment;
        p.entity->combat = p.combat;
        p.entity->level = p.level;
        p.entity->statusEffectHandler = p.effects;
        p.entity->col = capsule;
        p.entity->modelContainer = model;
        p.entity->baseModel = model;
        p.entity->chessBody = chest->transform();
        p.entity->bodys = {p.body};
        p.entity->shadow = Child(go, "Shadow");
        p.entity->uiComponent = Child(go, "Plate");
        go->SetActive(true);
        return p;
    }

    // The same fighter drawn with a character-kit body of `plan` ("Humanoid",
    // "Brute", ...) in place of the plain capsule; every part is a body renderer.
    template <class T>
    Parts MakeKit(const std::string& name, const std::string& plan, glm::vec3 at = {0, 0, 0}) {
        Parts p = Make<T>(name, at);
        p.body->gameObject()->SetActive(false);
        auto* bodyPlan = eng::Resources::LoadAsset<eng::BodyPlan>("anim/bodies/" + plan);
        eng::Body* body = eng::Body::Create(bodyPlan, p.entity->modelContainer->transform(), plan);
        p.entity->bodys.clear();
        for (eng::MeshRenderer* r : body->Renderers()) p.entity->bodys.emplace_back(r);
        kitBodies.push_back(body);
        return p;
    }

    static eng::GameObject* Child(eng::GameObject* parent, const std::string& name) {
        eng::GameObject* c = eng::GameObject::Create(name);
        c->transform()->SetParent(parent->transform(), false);
        return c;
    }

    // Instances of a template taken from the effect pool and out now.
    int Out(const eng::Ref<eng::GameObject>& tpl) const {
        int n = 0;
        for (const auto& go : rt->objects)
            if (go && !go->IsDestroyed() && pool->IsSpawned(go.get()) &&
                go->name().rfind(tpl->name(), 0) == 0)
                ++n;
        return n;
    }

    // The sound manager as the scene has it, playing through the
    // "SoundEffect" pool where the player hears; the test sets its clips.
    SoundManager* MakeSoundManager() {
        SoundManager::Instance = nullptr;
        soundPool = PoolManagerMy::Create("SoundEffect");
        eng::GameObject* go = eng::GameObject::Create("SoundManager");
        go->SetActive(false);
        auto* sounds = go->AddComponent<SoundManager>();
        sounds->soundSource = eng::GameObject::Create("Sound")->AddComponent<eng::AudioSource>();
        sounds->musicSource = eng::GameObject::Create("Music")->AddComponent<eng::AudioSource>();
        eng::GameObject* speaker = eng::GameObject::Create("Speaker");
        sounds->poolingAudioSource = speaker->AddComponent<eng::AudioSource>();
        speaker->SetActive(false);
        go->SetActive(true);
        return sounds;
    }
    // Sounds of the clip named `clip` playing now.
    int SoundsPlaying(const std::string& clip) const {
        int n = 0;
        for (const auto& go : rt->objects)
            if (go && !go->IsDestroyed() && soundPool != nullptr && soundPool->IsSpawned(go.get()))
                if (auto* source = go->GetComponent<eng::AudioSource>())
                    if (source->clip() && source->clip()->name() == clip) ++n;
        return n;
    }

    eng::Pool* pool = nullptr;
    eng::Pool* soundPool = nullptr;
    EffectManager* effects = nullptr;
    std::vector<eng::Ref<eng::Body>> kitBodies;
};
