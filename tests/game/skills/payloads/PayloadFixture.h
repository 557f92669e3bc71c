// Fighters with hands and a head to launch from, whose combat notes every hit
// it deals (whom, what fraction, what stun, when), small payload templates
// built in code, and skills of any kind given to a fighter's weapon, for the
// payload and launching-skill suites.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/SphereCollider.h"
#include "game/data/SkillConfig.h"
#include "game/entities/FighterFixture.h"
#include "game/skills/BaseSkill.h"
#include "game/skills/payloads/Chasing.h"
#include "game/skills/payloads/Explode.h"
#include "game/skills/payloads/ProjectileToPos.h"
#include "game/skills/payloads/ProjectileToTarget.h"
#include "game/skills/payloads/SmokeProjectile.h"
#include "game/skills/payloads/ThrowingToEntity.h"
#include "game/skills/payloads/ThrowingToPos.h"
#include "game/skills/payloads/TornadoSkillObject.h"

// Deals damage as the game does and notes each hit it was allowed to deal.
class RecordingCombat : public Combat {
    ENG_TYPE(RecordingCombat, Combat)
public:
    template <class V>
    void Visit(V& v) {
        Combat::Visit(v);
    }
    struct Hit {
        std::string victim;
        float fraction, stunChance, stunTime;
        double at;
    };
    void DealDamageAt(Entity* victim, float percentDamage, float stunChance, float stunTime) override {
        Entity* owner = entity.Get();
        if (owner != nullptr && owner->CanAttack(victim))
            hits.push_back(
                {victim->gameObject()->name(), percentDamage, stunChance, stunTime, eng::Time::time()});
        Combat::DealDamageAt(victim, percentDamage, stunChance, stunTime);
    }
    std::vector<Hit> hits;
};

class PayloadTest : public FighterTest {
public:
    struct Caster {
        Parts parts;
        RecordingCombat* combat = nullptr;
        eng::Transform* rightHand = nullptr;
        eng::Transform* leftHand = nullptr;
        eng::Transform* hat = nullptr;
    };

    // A fighter of kind T facing +z, hands 1 unit up and half a unit to
    // each side, its hat anchor 2 units up; its hits are noted.
    template <class T>
    Caster MakeCaster(const std::string& name, glm::vec3 at = {0, 0, 0}, const char* layer = "Player") {
        Caster c;
        c.parts = Make<T>(name, at);
        eng::GameObject* go = c.parts.entity->gameObject();
        go->SetLayer(eng::LayerMask::NameToLayer(layer));
        eng::DestroyImmediate(c.parts.combat);
        c.combat = go->AddComponent<RecordingCombat>();
        c.combat->entity = c.parts.entity;
        c.combat->level = c.parts.level;
        c.parts.combat = c.combat;
        c.parts.entity->combat = c.combat;
        c.rightHand = Anchor(c.parts, "RightHand", {0.5f, 1, 0});
        c.leftHand = Anchor(c.parts, "LeftHand", {-0.5f, 1, 0});
        c.hat = Anchor(c.parts, "Hat", {0, 2, 0});
        c.parts.equipment->rightHandWeapon = c.rightHand;
        c.parts.equipment->leftHandWeapon = c.leftHand;
        c.parts.equipment->hatTransfrom = c.hat;
        return c;
    }
    Parts MakeMonster(const std::string& name, glm::vec3 at) {
        Parts m = Make<Monster>(name, at);
        m.entity->gameObject()->SetLayer(eng::LayerMask::NameToLayer("Monster"));
        return m;
    }
    static eng::Transform* Anchor(const Parts& p, const std::string& name, glm::vec3 at) {
        eng::GameObject* point = Child(p.entity->modelContainer.Get(), name);
        point->transform()->SetLocalPosition(at);
        return point->transform();
    }

    // An inactive object to clone from the pools.
    static eng::GameObject* Template(const std::string& name) {
        eng::GameObject* go = eng::GameObject::Create(name);
        go->SetActive(false);
        return go;
    }
    static eng::ParticleSystem* Particles(eng::GameObject* parent, const std::string& name) {
        auto* ps = Child(parent, name)->AddComponent<eng::ParticleSystem>();
        ps->playOnAwake = false;
        ps->looping = false;
        return ps;
    }
    // A homing shot with a body, one flight effect and a blast with its particles.
    static eng::GameObject* ChasingTemplate(const std::string& name = "Shot") {
        eng::GameObject* go = Template(name);
        auto* shot = go->AddComponent<Chasing>();
        shot->bullet = Child(go, "Bullet")->transform();
        shot->castEffect = {Particles(go, "Trail")};
        shot->explode = go->AddComponent<Explode>();
        shot->explode->explodeEffect = {Particles(go, "Burst")};
        return go;
    }
    template <class T>
    static eng::GameObject* BombTemplate(const std::string& name) {
        eng::GameObject* go = Template(name);
        auto* bomb = go->AddComponent<T>();
        bomb->bullet = Child(go, "Bullet")->transform();
        bomb->castEffect = {Particles(go, "Fuse")};
        bomb->explode = go->AddComponent<Explode>();
        return go;
    }
    static eng::GameObject* TriggerTemplate(const std::string& name, float radius) {
        eng::GameObject* go = Template(name);
        auto* trigger = go->AddComponent<eng::SphereCollider>();
        trigger->SetIsTrigger(true);
        trigger->SetRadius(radius);
        return go;
    }
    static eng::GameObject* SlashTemplate(const std::string& name = "Slash", float radius = 0.5f) {
        eng::GameObject* go = TriggerTemplate(name, radius);
        go->AddComponent<ProjectileToPos>();
        Particles(go, "Wind");
        return go;
    }
    static eng::GameObject* SmokeTemplate(const std::string& name = "Smoke", float radius = 0.5f) {
        eng::GameObject* go = TriggerTemplate(name, radius);
        auto* smoke = go->AddComponent<SmokeProjectile>();
        smoke->col = go->GetComponent<eng::SphereCollider>();
        return go;
    }
    static eng::GameObject* ColumnTemplate(const std::string& name = "Column") {
        eng::GameObject* go = Template(name);
        go->AddComponent<TornadoSkillObject>()->layerMask = eng::LayerMask::GetMask({"Ground"});
        return go;
    }

    SkillConfig* Config(float castRange, float percentDamage, bool requireTarget = false) {
        auto config = std::make_unique<SkillConfig>();
        config->castRange = castRange;
        config->percentDamage = percentDamage;
        config->requireTarget = requireTarget;
        configs.push_back(std::move(config));
        return configs.back().get();
    }
    // A skill of kind S on the fighter's weapon (before its first frame, so
    // the weapon loads it), released half a second into a 1 s cast.
    template <class S>
    S* Give(const Parts& p, float castRange, float percentDamage, bool requireTarget = false) {
        S* skill = p.weapon->gameObject()->AddComponent<S>();
        skill->skillId = static_cast<int32_t>(p.weapon->SkillsList().size()) - 1;
        skill->skillConfig = Config(castRange, percentDamage, requireTarget);
        skill->castTime = 1;
        skill->animTime = 1;
        skill->releaseDamageTime = 0.5f;
        skill->interactLayer = eng::LayerMask::GetMask({"Monster", "Player"});
        skill->lookAtTarget = false;
        return skill;
    }
    // Casts the skill through the fighter's equipment, as its kind does.
    static void Cast(const Parts& p, BaseSkill* skill) {
        if (dynamic_cast<Player*>(p.entity) != nullptr) {
            p.equipment->CastSkill(skill->skillId);
            return;
        }
        const std::vector<eng::Ref<BaseSkill>>& loaded = p.weapon->skills;
        for (size_t i = 0; i < loaded.size(); ++i)
            if (loaded[i].Get() == skill) p.equipment->currentSkill = static_cast<int32_t>(i);
        p.equipment->CastSkill();
    }
    // Runs frames until `done` holds or `seconds` pass; the time it took.
    template <class F>
    double RunUntil(F done, double seconds) {
        const double start = eng::Time::time();
        while (!done() && eng::Time::time() - start < seconds) Frame();
        return eng::Time::time() - start;
    }
    // Instances of the pool out now, of any template.
    int OutNow() const {
        int n = 0;
        for (const auto& go : rt->objects)
            if (go && !go->IsDestroyed() && pool->IsSpawned(go.get())) ++n;
        return n;
    }
    // The only out instance of a template, or none.
    template <class T>
    T* OutOne(eng::GameObject* tpl) const {
        T* found = nullptr;
        for (const auto& go : rt->objects)
            if (go && !go->IsDestroyed() && pool->IsSpawned(go.get()) &&
                go->name().rfind(tpl->name(), 0) == 0) {
                if (found != nullptr) return nullptr;
                found = go->GetComponent<T>();
            }
        return found;
    }

    // Whom the caster hit, in order.
    static std::vector<std::string> Victims(const Caster& c) {
        std::vector<std::string> names;
        for (const auto& hit : c.combat->hits) names.push_back(hit.victim);
        return names;
    }
    // Positions of the instances of a template out now.
    std::vector<glm::vec3> Placed(const eng::GameObject* tpl) const {
        std::vector<glm::vec3> out;
        for (const auto& go : rt->objects)
            if (go && !go->IsDestroyed() && pool->IsSpawned(go.get()) &&
                go->name().rfind(tpl->name(), 0) == 0)
                out.push_back(go->transform()->position());
        return out;
    }
    // How often loading a template that carries one component of `type`
    // with `fields` logs the refusal `fault`, naming the file and component.
    int RefusalsAtLoad(const std::string& type, const std::string& fields, const std::string& fault) {
        const std::string path = "templates/Bad" + std::to_string(++badTemplates);
        WriteAsset(path + ".json", "{\"template\": {\"name\": \"Fruit\", \"components\": [{\"type\": \"" +
                                       type + "\", \"fields\": {" + fields + "}}]}}");
        const std::string assetsBefore = rt->AssetsDir();
        rt->SetAssetsDir(assets.string());
        const bool loaded = eng::Resources::LoadAsset<eng::GameObject>(path) != nullptr;
        rt->SetAssetsDir(assetsBefore);
        if (!loaded) return -1;
        return Errors(path + ": " + type + " on 'Fruit': " + fault);
    }
    // Error lines of the log that hold the text.
    int Errors(const std::string& text) const {
        int n = 0;
        for (const std::string& line : log.Lines(eng::LogLevel::Error))
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }

    std::vector<std::unique_ptr<SkillConfig>> configs;
    int badTemplates = 0;
};
