// Fighters casting one skill each, for the skill suites: the skill on the
// fighter's weapon with its numbers, casting it the player's way or the way
// of monsters and rival fighters, the damage one hit of a fraction does, and
// each frame's losses of the fighters watched.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "game/entities/FighterFixture.h"
#include "game/skills/DamageSkill.h"

// A monster and a rival fighter whose state machines stand still, so that
// only the test casts (their own steps would chase, cancel and cast).
class StandingMonster : public Monster {
    ENG_TYPE(StandingMonster, Monster)
public:
    template <class V>
    void Visit(V& v) {
        Monster::Visit(v);
    }
    void Update() override {
        if (setupDone) Entity::Update();
    }
};
class StandingRival : public FakePlayer {
    ENG_TYPE(StandingRival, FakePlayer)
public:
    template <class V>
    void Visit(V& v) {
        FakePlayer::Visit(v);
    }
    void Update() override {
        if (setupDone) Entity::Update();
    }
};

struct SkillNumbers {
    float castTime = 2;
    float releaseDamageTime = 0.5f;
    float castRange = 3;
    float percentDamage = 1;
};

class SkillTest : public FighterTest {
public:
    // An inactive object to copy from the pool.
    static eng::GameObject* Template(const std::string& name) {
        eng::GameObject* go = eng::GameObject::Create(name);
        go->SetActive(false);
        return go;
    }

    // Skill S with id 1 on the fighter's weapon; give it before the fighter's first frame.
    template <class S>
    S* Give(const Parts& p, const SkillNumbers& n = {}) {
        auto config = std::make_unique<SkillConfig>();
        config->castRange = n.castRange;
        config->percentDamage = n.percentDamage;
        S* skill = p.weapon->gameObject()->AddComponent<S>();
        skill->skillId = 1;
        skill->skillConfig = config.get();
        skill->animTime = 1;
        skill->castTime = n.castTime;
        skill->releaseDamageTime = n.releaseDamageTime;
        skill->interactLayer = eng::LayerMask::GetMask({"Monster", "Player"});
        configs.push_back(std::move(config));
        return skill;
    }

    template <class T>
    Parts MakeOn(const char* layer, const std::string& name, glm::vec3 at) {
        Parts m = Make<T>(name, at);
        m.entity->gameObject()->SetLayer(eng::LayerMask::NameToLayer(layer));
        m.health->baseHealth = {1000000, 0};
        return m;
    }
    Parts MakeMonster(const std::string& name, glm::vec3 at) {
        return MakeOn<StandingMonster>("Monster", name, at);
    }
    Parts MakePlayer(glm::vec3 at = {}) { return MakeOn<Player>("Player", "Hero", at); }
    Parts MakeRival(glm::vec3 at = {}, const std::string& name = "Rival") {
        return MakeOn<StandingRival>("Player", name, at);
    }
    // A second collider on the fighter, beside its body.
    static void SecondCollider(const Parts& p, glm::vec3 at = {0.3f, 1, 0}) {
        eng::GameObject* arm = Child(p.entity->gameObject(), "Arm");
        arm->SetLayer(p.entity->gameObject()->layer());
        arm->transform()->SetLocalPosition(at);
        arm->AddComponent<eng::CapsuleCollider>()->SetRadius(0.2f);
    }

    // The player casts by the skill's id, the others by its place in the list.
    static void Cast(const Parts& p, BaseSkill* skill) {
        if (dynamic_cast<Player*>(p.entity) != nullptr) {
            p.equipment->CastSkill(skill->skillId);
            return;
        }
        const std::vector<eng::Ref<BaseSkill>>& list = p.weapon->skills;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].Get() == skill) p.equipment->currentSkill = static_cast<int32_t>(i);
        p.equipment->CastSkill();
    }
    static bool Casting(const Parts& p, const BaseSkill* skill) {
        return p.equipment->castingSkill.Get() == skill;
    }

    // What one hit of `percent` from this fighter takes from a fighter like
    // those of the suites that it may hit.
    int DamageOf(const Parts& attacker, float percent) {
        const bool monster = dynamic_cast<Monster*>(attacker.entity) != nullptr;
        Parts& dummy = monster ? fighterDummy : monsterDummy;
        if (dummy.entity == nullptr) {
            dummy = monster ? MakeRival({500, 0, 500}, "Dummy") : MakeMonster("Dummy", {-500, 0, 500});
            Frame();
            Steady(dummy);
        }
        const int before = dummy.health->current();
        attacker.combat->DealDamageAt(dummy.entity, percent, 0, 0);
        const int lost = before - dummy.health->current();
        dummy.health->SetCurrent(before);
        return lost;
    }

    // Health no longer grows back, so every change of it is a hit; call it
    // after the fighter's first frame.
    static void Steady(const Parts& p) { p.health->CancelInvoke("Recover"); }

    // Each loss of health of the fighters watched, frame by frame.
    struct Loss {
        size_t who;
        double at;  // seconds after the watch began
        int amount;
    };
    template <class Step>
    std::vector<Loss> Watch(const std::vector<Parts>& fighters, double seconds, Step step) {
        std::vector<Loss> losses;
        std::vector<int> last;
        for (const Parts& f : fighters) {
            Steady(f);
            last.push_back(f.health->current());
        }
        const double start = eng::Time::time();
        while (eng::Time::time() - start < seconds - 1e-9) {
            step();
            Frame();
            for (size_t i = 0; i < fighters.size(); ++i) {
                const int now = fighters[i].health->current();
                if (now < last[i]) losses.push_back({i, eng::Time::time() - start, last[i] - now});
                last[i] = now;
            }
        }
        return losses;
    }
    std::vector<Loss> Watch(const std::vector<Parts>& fighters, double seconds) {
        return Watch(fighters, seconds, [] {});
    }
    static std::vector<Loss> Of(const std::vector<Loss>& losses, size_t who) {
        std::vector<Loss> out;
        for (const Loss& l : losses)
            if (l.who == who) out.push_back(l);
        return out;
    }
    static int Total(const std::vector<Loss>& losses) {
        int sum = 0;
        for (const Loss& l : losses) sum += l.amount;
        return sum;
    }
    // Positions of the instances of a pooled template out now.
    std::vector<glm::vec3> Placed(const eng::Ref<eng::GameObject>& tpl) const {
        std::vector<glm::vec3> out;
        for (const auto& go : rt->objects)
            if (go && !go->IsDestroyed() && pool->IsSpawned(go.get()) &&
                go->name().rfind(tpl->name(), 0) == 0)
                out.push_back(go->transform()->position());
        return out;
    }
    static void Gone(const Parts& p) { p.entity->gameObject()->SetActive(false); }

    // The fighter's animator, with the parameters the skills set.
    eng::Animator* Animated(const Parts& p) {
        eng::Animator* anim = p.animator->animators[0].Get();
        anim->SetRuntimeAnimatorController(controller.get());
        return anim;
    }
    enum class Kind { Player, Monster, Rival };
    static const char* Name(Kind k) {
        return k == Kind::Player ? "player" : k == Kind::Monster ? "monster" : "rival";
    }
    Parts MakeCaster(Kind k, glm::vec3 at = {}) {
        return k == Kind::Player    ? MakePlayer(at)
               : k == Kind::Monster ? MakeMonster("Caster", at)
                                    : MakeRival(at);
    }
    // A fighter the caster of that kind may hit.
    Parts MakeVictim(Kind k, const std::string& name, glm::vec3 at) {
        return k == Kind::Monster ? MakeRival(at, name) : MakeMonster(name, at);
    }

    std::vector<std::unique_ptr<SkillConfig>> configs;
    Parts monsterDummy, fighterDummy;
    std::unique_ptr<eng::AnimatorController> controller = [] {
        auto c = std::make_unique<eng::AnimatorController>();
        c->parameters = {{"AttackSpeed", eng::AnimatorParameterType::Float, 1, 0, false},
                         {"Casting", eng::AnimatorParameterType::Bool, 0, 0, false},
                         {"SkillId", eng::AnimatorParameterType::Int, 0, -1, false},
                         {"Skill1_2", eng::AnimatorParameterType::Bool, 0, 0, false}};
        return c;
    }();
};
