// The Leopard fruit: its form (the leopard shown in place of the fighter's
// body while the fruit is in use, its animators in the fighter's list, its
// passive, the transformation effect, death and revival), its three-blow
// attack, and its assault, flicker and spiraling kick cast by each kind of
// fighter.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "game/framework/Utils.h"
#include "game/skills/MovingSkillFixture.h"
#include "game/skills/fruits/LeopardAfterimageAssaultSkill.h"
#include "game/skills/fruits/LeopardAutoAttack.h"
#include "game/skills/fruits/LeopardBodyFlickerSkill.h"
#include "game/skills/fruits/LeopardChangeModel.h"
#include "game/skills/fruits/LeopardSpiralingKickSkill.h"
#include "game/skills/fruits/LeopardSprialingKickObject.h"

namespace {

// Builds fighters that wear the Leopard fruit or hold one of its skills, lets them cast at victims
// placed by hand, and reads the outcome from health, position, shown body and pooled instances.
// The form and attack tests go through MakeLeopard, which wears the fruit beside a sword and picks
// one with ChangeWeapon; the form tests then watch newModel, the animator list and the running
// effects. The skill tests give one skill to a fighter and step frame by frame, so a hit shows as
// a drop in health between two frames.
class LeopardFruitTest : public MovingSkillTest {
public:
    void SetUp() override {
        MovingSkillTest::SetUp();
        leopard = Template("TestLeopard");
        auto* change = leopard->AddComponent<LeopardChangeModel>();
        eng::GameObject* body = Child(leopard, "Body");
        change->model = body->transform();
        change->animator = {body->AddComponent<eng::Animator>()};
        transformation = Template("TestTransformation");
        passive = std::make_unique<StatusEffectData>();
        // 1000 s outlasts any test here, so a missing passive has been taken off and has not run
        // out.
        passive->lifeTime = 1000;
        passive->moveSpeedBonus = 0.2f;
    }

    // A fighter with a sword in use and the Leopard fruit worn beside it.
    struct Leopard {
        Walker w;
        Weapon* fruit = nullptr;
        LeopardAutoAttack* attack = nullptr;
    };
    // The attack's fields are filled in before ChangeWeapon, because the change to the fruit is
    // what brings the leopard out, and the template, effect and passive must be there by then.
    // Both weapons are worn either way; inUse decides which is held, and with SWORD the form stays
    // unmade.
    Leopard MakeLeopard(Kind kind, ItemType inUse = ItemType::FRUIT) {
        Leopard l;
        l.w = MakeCaster(kind);
        l.fruit = Wear(l.w, ItemType::FRUIT, "Fruit");
        Wear(l.w, ItemType::SWORD, "Sword");
        l.attack = l.fruit->gameObject()->AddComponent<LeopardAutoAttack>();
        l.attack->skillConfig = Config(3, 1);
        l.attack->interactLayer = eng::LayerMask::GetMask({"Monster", "Player"});
        l.attack->affectedAngle = 90;
        l.attack->hitTime = {0.1f, 0.2f, 0.3f};
        l.attack->modelTemplate = leopard;
        l.attack->transformEffectTemplate = transformation;
        l.attack->statusEffect = passive.get();
        l.attack->lookAtTarget = false;
        Settle();
        l.w.p.equipment->ChangeWeapon(inUse);
        Frames(2);
        return l;
    }
    Weapon* Wear(const Walker& w, ItemType type, const std::string& name) {
        eng::GameObject* go = Child(w.p.entity->gameObject(), name);
        auto* weapon = go->AddComponent<Weapon>();
        auto* mastery = go->AddComponent<Level>();
        mastery->current = 7;
        weapon->masteryLevel = mastery;
        w.p.equipment->Wear(type, weapon);
        return weapon;
    }
    // The fixture keeps the config and the caller gets a plain pointer. It stays good when configs
    // grows, because the vector moves the unique_ptrs and not the objects they hold.
    SkillConfig* Config(float castRange, float percent) {
        auto config = std::make_unique<SkillConfig>();
        config->castRange = castRange;
        config->percentDamage = percent;
        configs.push_back(std::move(config));
        return configs.back().get();
    }
    // Goes by the address of the data, so another effect with equal values would not count as the
    // passive.
    bool HasPassive(const Walker& w) const {
        const auto& running = w.p.effects->statusEffects;
        return std::any_of(running.begin(), running.end(),
                           [this](const StatusEffect& e) { return e.data.Get() == passive.get(); });
    }
    // Asks for both halves: the leopard active and the fighter's own body hidden. With both or
    // neither showing, this and BaseShown are both false, so a half-finished change fails
    // whichever one is expected.
    static bool LeopardShown(const Leopard& l) {
        const LeopardChangeModel* m = l.attack->newModel.Get();
        return m != nullptr && m->model->gameObject()->activeSelf() && !l.w.p.entity->baseModel->activeSelf();
    }
    // newModel may still be null here, as it is until the fruit first comes into use; that counts
    // as no leopard shown.
    static bool BaseShown(const Leopard& l) {
        const LeopardChangeModel* m = l.attack->newModel.Get();
        return l.w.p.entity->baseModel->activeSelf() &&
               (m == nullptr || !m->model->gameObject()->activeSelf());
    }
    // Hangs a hand 0.5 to either side of the body, the right one at +x, so the flicker test can
    // tell from an effect's position which hand struck.
    void HandsOn(const Walker& w) {
        for (auto [name, x] : {std::pair{"RightHand", 0.5f}, std::pair{"LeftHand", -0.5f}}) {
            eng::GameObject* hand = Child(w.p.entity->modelContainer.Get(), name);
            hand->transform()->SetLocalPosition({x, 1, 0});
            (x > 0 ? w.p.equipment->rightHandWeapon : w.p.equipment->leftHandWeapon) = hand->transform();
        }
    }
    // Out instances of the template, oldest first.
    std::vector<eng::GameObject*> OutOf(eng::GameObject* tpl) const {
        // Instances are matched by the start of their name, so those of a template whose name
        // begins with this one's are counted too, and so are those of another template with the
        // same name.
        std::vector<eng::GameObject*> found;
        for (const auto& go : rt->objects)
            if (go && !go->IsDestroyed() && pool->IsSpawned(go.get()) &&
                go->name().rfind(tpl->name(), 0) == 0)
                found.push_back(go.get());
        return found;
    }

    eng::GameObject* leopard = nullptr;
    eng::GameObject* transformation = nullptr;
    std::unique_ptr<StatusEffectData> passive;
};

TEST_F(LeopardFruitTest, TheFormComesAndGoesWithTheFruitInUse) {
    Leopard l = MakeLeopard(Kind::Player);
    ASSERT_TRUE(l.attack->isEquipment);
    EXPECT_TRUE(LeopardShown(l));
    EXPECT_TRUE(HasPassive(l.w));
    const eng::Ref<LeopardChangeModel> model = l.attack->newModel;
    EXPECT_EQ(model->transform()->parent(), l.w.p.entity->modelContainer->transform())
        << "under the container";
    ASSERT_EQ(l.w.p.animator->animators.size(), 2u);
    EXPECT_EQ(l.w.p.animator->animators[1].Get(), model->animator[0].Get());
    EXPECT_EQ(model->animator[0]->eventReceiver(), l.w.p.entity->gameObject()) << "events go to the fighter";

    // A hat changes nothing.
    l.w.p.equipment->onChange.Invoke(ItemType::HAT);
    // An unwanted reaction to the hat gets a frame to show itself. The zero below also means that
    // no transformation effect is left out from MakeLeopard.
    Frame();
    EXPECT_TRUE(LeopardShown(l));
    EXPECT_EQ(Out(transformation), 0);

    l.w.p.equipment->ChangeWeapon(ItemType::SWORD);
    Frame();
    EXPECT_FALSE(l.attack->isEquipment);
    EXPECT_TRUE(BaseShown(l));
    EXPECT_EQ(l.w.p.animator->animators.size(), 1u) << "the leopard's animators leave the list";
    EXPECT_FALSE(HasPassive(l.w));
    EXPECT_TRUE(l.w.p.effects->statusEffects.empty()) << "every effect of the caster goes";
    EXPECT_EQ(Out(transformation), 1);
    // At 60 frames a second 160 frames are about 2.7 s, inside the effect's 3 s, and the 40 that
    // follow bring it to about 3.3 s.
    Frames(160);
    EXPECT_EQ(Out(transformation), 1) << "for 3 s";
    Frames(40);
    EXPECT_EQ(Out(transformation), 0);

    // With the sword, a death and a revival show the fighter's own body.
    l.w.p.entity->onDead.Invoke();
    // Death and revival are invoked as bare events, with health untouched, so this tests the
    // listeners alone.
    l.w.p.entity->onRevive.Invoke();
    EXPECT_TRUE(BaseShown(l));
    EXPECT_FALSE(HasPassive(l.w));

    l.w.p.equipment->ChangeWeapon(ItemType::FRUIT);
    Frame();
    EXPECT_TRUE(LeopardShown(l));
    EXPECT_EQ(l.attack->newModel.Get(), model.Get()) << "the same leopard";
    EXPECT_EQ(l.w.p.animator->animators.size(), 2u);
    EXPECT_TRUE(HasPassive(l.w));
    EXPECT_EQ(Out(transformation), 1);

    // In the form, a death shows the body and a revival the leopard again, with its passive.
    l.w.p.effects->RemoveEffect();
    // The effects were cleared first, so finding the passive after the revival proves that the
    // revival put it on again.
    l.w.p.entity->onDead.Invoke();
    EXPECT_TRUE(BaseShown(l));
    l.w.p.entity->onRevive.Invoke();
    EXPECT_TRUE(LeopardShown(l));
    EXPECT_TRUE(HasPassive(l.w));
}

TEST_F(LeopardFruitTest, WornBesideASwordInUseTheFormWaitsForTheFruit) {
    Leopard l = MakeLeopard(Kind::Rival, ItemType::SWORD);
    EXPECT_FALSE(l.attack->isEquipment);
    // The leopard is made on the first use of the fruit, not when it is worn.
    EXPECT_EQ(l.attack->newModel.Get(), nullptr);
    EXPECT_TRUE(l.w.p.entity->baseModel->activeSelf());
    l.w.p.equipment->ChangeWeapon(ItemType::FRUIT);
    Frames(2);
    EXPECT_TRUE(LeopardShown(l));
    EXPECT_TRUE(HasPassive(l.w));
}

TEST_F(LeopardFruitTest, TakingTheFruitOffLeavesNoListenerBehind) {
    Leopard l = MakeLeopard(Kind::Monster);
    ASSERT_TRUE(LeopardShown(l));
    l.fruit->UnEquip();
    Frame();
    EXPECT_TRUE(l.w.p.entity->baseModel->activeSelf());
    EXPECT_EQ(l.w.p.animator->animators.size(), 1u);
    // Either of these two events would bring the form back if the attack still listened: the
    // revival as it does in the form, and the change because it names the fruit.
    l.w.p.entity->onRevive.Invoke();
    l.w.p.equipment->onChange.Invoke(ItemType::FRUIT);
    Frame();
    EXPECT_TRUE(l.w.p.entity->baseModel->activeSelf()) << "a later revival does not bring the leopard back";
    EXPECT_FALSE(HasPassive(l.w));
}

TEST_F(LeopardFruitTest, ThreeBlowsOfAThirdEachLandEvenAfterACancel) {
    for (Kind kind : kKinds) {
        SCOPED_TRACE(Name(kind));
        Leopard l = MakeLeopard(kind);
        Parts ahead = MakeVictim(kind, "Ahead", {0, 0, 2});
        Parts behind = MakeVictim(kind, "Behind", {0, 0, -1});
        // Its second collider lies in the cone, its body does not.
        eng::GameObject* reach = Child(behind.entity->gameObject(), "Reach");
        reach->SetLayer(behind.entity->gameObject()->layer());
        // The body is at z -1, so 2.5 ahead of it puts the sphere near z 1.5, in front of the
        // caster and within its castRange of 3. A blow that went by colliders alone would wound
        // Behind.
        reach->transform()->SetLocalPosition({0, 1, 2.5f});
        reach->AddComponent<eng::SphereCollider>()->SetRadius(0.5f);
        Settle();
        const int before = behind.health->current();
        Cast(l.w, 0);
        ASSERT_TRUE(Casting(l.w));
        Frame();
        // One frame in, before the first blow at 0.1 s, so all three blows come after the cancel.
        l.w.p.equipment->CancelCast(false);
        std::vector<int> drops;
        int last = ahead.health->current();
        // 40 frames are about 0.67 s, well past the last blow at 0.3, so a fourth blow would be
        // counted too. The blows lie 0.1 s, about six frames, apart, so no two fall into one frame
        // and pass for a single drop.
        for (int i = 0; i < 40; ++i) {
            Frame();
            if (ahead.health->current() < last) drops.push_back(last - ahead.health->current());
            last = ahead.health->current();
        }
        ASSERT_EQ(drops.size(), 3u) << "three blows, though the cast was cancelled";
        EXPECT_EQ(drops[1], drops[0]);
        EXPECT_EQ(drops[2], drops[0]);
        EXPECT_EQ(Lost(behind, before), 0);
        // The next kind is set up on the same spots, so these fighters must be gone by then or
        // they would be struck as well.
        for (Parts* p : {&l.w.p, &ahead, &behind}) eng::DestroyImmediate(p->entity->gameObject());
    }
}

TEST_F(LeopardFruitTest, TheAssaultHangsAboveTheTargetThenDropsOntoItAndBlasts) {
    for (Kind kind : kKinds) {
        SCOPED_TRACE(Name(kind));
        Walker w = MakeCaster(kind);
        auto* s = Give<LeopardAfterimageAssaultSkill>(w, 10, 1, 0.3f);
        s->explodeRange = 2;
        s->castEffect = Template("TestBlur");
        s->explodeEffect = Template("TestPounce");
        Parts target = MakeVictim(kind, "Target", {0, 0, 6});
        Parts near = MakeVictim(kind, "Near", {1.2f, 0, 6});
        Settle();
        w.p.entity->SetTarget(target.entity);
        const int before[] = {target.health->current(), near.health->current()};
        Cast(w);
        Frames(21);  // just past the release at 0.3 s
        EXPECT_NEAR(Flat(w.p.entity->position(), {0, 0, 6}), 0, 0.05f) << "above the target at once";
        if (kind != Kind::Player) {
            EXPECT_NEAR(w.p.entity->position().y, 4, 0.05f);
            EXPECT_FALSE(w.agent->isActiveAndEnabled()) << "really off the ground";
            Frames(13);  // 0.22 s of the hang
            EXPECT_NEAR(w.p.entity->position().y, 4, 0.05f) << "it hangs there";
        } else {
            Frames(13);
        }
        EXPECT_EQ(Lost(target, before[0]), 0) << "nothing lands before the drop";
        Frames(14);  // the drop's 0.15 s
        EXPECT_LT(w.p.entity->position().y, 0.25f) << "landed (the mesh lies 0.2 over the floor)";
        const int lost = Lost(target, before[0]);
        EXPECT_GT(lost, 0);
        EXPECT_EQ(Lost(near, before[1]), lost) << "once each, with the whole fraction";
        if (kind != Kind::Player) {
            EXPECT_TRUE(w.agent->isActiveAndEnabled());
            const glm::vec3 at = w.p.entity->position();
            EXPECT_NEAR(at.y, Utils::NavMeshClosestPoint(at).y, 0.05f) << "back on the mesh";
        }
        Frames(150);
        EXPECT_EQ(AllOut(), 0);
        for (Parts* p : {&w.p, &target, &near}) eng::DestroyImmediate(p->entity->gameObject());
    }
}

TEST_F(LeopardFruitTest, TheFlickerLandsBehindTheTargetAndPunchesRightLeftRightLeftThenMain) {
    for (Kind kind : kKinds) {
        SCOPED_TRACE(Name(kind));
        Walker w = MakeCaster(kind);
        HandsOn(w);
        auto* s = Give<LeopardBodyFlickerSkill>(w, 10, 1.2f, 0.2f, 3);
        s->releaseHitTime = {0.1f, 0.2f, 0.3f, 0.4f};
        s->mainHitTime = 0.6f;
        // The kind is part of the name because OutOf goes by names: effects still out from the
        // fighter before would otherwise be counted as this one's.
        s->hitEffectTemplate = Template(std::string("TestPunch ") + Name(kind));
        s->mainHitEffectTemplate = Template(std::string("TestMainPunch ") + Name(kind));
        Parts target = MakeVictim(kind, "Target", {2, 0, 6});
        // A quarter turn about y makes the target face +x, so 1.5 behind it is x 2 - 1.5 = 0.5 at
        // the same z, the spot checked below.
        target.entity->transform()->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        Settle();
        w.p.entity->SetTarget(target.entity);
        Cast(w);
        Frames(13);  // just past the release at 0.2 s
        EXPECT_NEAR(Flat(w.p.entity->position(), {0.5f, 0, 6}), 0, 0.1f) << "1.5 behind the target";
        EXPECT_NEAR(glm::dot(w.p.entity->transform()->forward(), glm::vec3(1, 0, 0)), 1, 0.01f)
            << "facing it";
        std::vector<float> sides;
        std::vector<int> drops;
        std::vector<eng::Ref<eng::GameObject>> seen;
        int last = target.health->current();
        for (int i = 0; i < 45; ++i) {
            Frame();
            // An effect can stay out for several frames, so one that is already in seen is passed
            // over and a punch gives one entry in sides.
            for (eng::GameObject* fx : OutOf(s->hitEffectTemplate.Get()))
                if (std::none_of(seen.begin(), seen.end(), [fx](const auto& r) { return r.Get() == fx; })) {
                    seen.emplace_back(fx);
                    // Right of the caster is -z once it faces +x.
                    sides.push_back(-(fx->transform()->position().z - w.p.entity->position().z));
                }
            if (target.health->current() < last) drops.push_back(last - target.health->current());
            last = target.health->current();
        }
        ASSERT_EQ(sides.size(), 4u);
        for (size_t k = 0; k < sides.size(); ++k) EXPECT_EQ(sides[k] > 0, k % 2 == 0) << "punch " << k;
        EXPECT_EQ(Out(s->mainHitEffectTemplate), 1);
        ASSERT_EQ(drops.size(), 5u);
        for (int k = 1; k < 4; ++k) EXPECT_EQ(drops[k], drops[0]);
        // Damage is truncated and then 10 added (a rival fighter's is cut down further).
        if (kind != Kind::Rival) {
            // The flat 10 is taken off both before dividing. With drops of 60 and 210, for
            // instance, 50 and 200 remain, which gives 4; the raw numbers would give 3.5.
            EXPECT_NEAR(static_cast<float>(drops[4] - 10) / static_cast<float>(drops[0] - 10), 4, 0.1f);
        } else {
            EXPECT_GE(drops[4], drops[0]);
        }
        EXPECT_TRUE(target.entity->isStuned);
        // The main punch landed 0.1 s ago.
        EXPECT_NEAR(target.entity->stunTimeEnd - eng::Time::time(), 0.65, 0.03) << "stunned 0.75 s";
        for (Parts* p : {&w.p, &target}) eng::DestroyImmediate(p->entity->gameObject());
    }
}

TEST_F(LeopardFruitTest, TheKickWhirlwindHitsThreeTimesBlastsAndGoesBack) {
    for (Kind kind : kKinds) {
        SCOPED_TRACE(Name(kind));
        Walker w = MakeCaster(kind);
        auto* s = Give<LeopardSpiralingKickSkill>(w, 8, 1, 0.2f, 3);
        eng::GameObject* tpl = Template("TestWhirl");
        auto* kick = tpl->AddComponent<LeopardSprialingKickObject>();
        kick->layerMask = eng::LayerMask::GetMask({"Ground"});
        s->kickObjectTemplate = tpl;
        s->moveSpeed = 2;
        s->range = 1.5f;
        s->explodeRange = 2;
        // Three hits spread over a life of 1.5 s come 0.5 s apart: with the release at 0.2 they
        // fall at 0.2, 0.7 and 1.2 s after the cast, and the blast at the end of the life, 0.2 +
        // 1.5 = 1.7. The whirlwind goes back a second after that, at 2.7.
        s->windDamageCount = 3;
        s->objectLifeTime = 1.5f;
        Parts victim = MakeVictim(kind, "Victim", {0.6f, 0, 2.5f});
        Settle();
        const double start = eng::Time::time();
        Cast(w);
        std::vector<double> at;
        int last = victim.health->current();
        double back = -1;
        for (int i = 0; i < 200 && back < 0; ++i) {
            Frame();
            if (victim.health->current() < last) at.push_back(eng::Time::time() - start);
            last = victim.health->current();
            if (i == 40) {
                const std::vector<eng::GameObject*> out = OutOf(tpl);
                ASSERT_EQ(out.size(), 1u);
                EXPECT_NEAR(out[0]->transform()->position().y, 0.1f, 0.02f) << "over the ground";
                EXPECT_GT(out[0]->transform()->position().z, 2.5f) << "travelling";
            }
            // Nothing is out before the release either, so an empty count means the whirlwind has
            // gone back only after frame 40, where it was seen out. If it stays out, back keeps
            // its -1 and fails the check below.
            if (i > 40 && Out(tpl) == 0) back = eng::Time::time() - start;
        }
        // The release comes at 0.2 s.
        ASSERT_EQ(at.size(), 4u) << "three wind hits and the blast";
        const double expected[] = {0.2, 0.7, 1.2, 1.7};
        for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(at[k], expected[k], 0.04) << "hit " << k;
        EXPECT_NEAR(back, 2.7, 0.04);
        for (Parts* p : {&w.p, &victim}) eng::DestroyImmediate(p->entity->gameObject());
    }
}

TEST_F(LeopardFruitTest, ACancelTakesTheWhirlwindBackAtOnce) {
    Walker w = MakeCaster(Kind::Monster);
    auto* s = Give<LeopardSpiralingKickSkill>(w, 8, 1, 0.2f);
    eng::GameObject* tpl = Template("TestWhirl");
    tpl->AddComponent<LeopardSprialingKickObject>();
    s->kickObjectTemplate = tpl;
    Settle();
    Cast(w);
    Frames(15);
    ASSERT_EQ(Out(tpl), 1);
    w.p.equipment->CancelCast(false);
    // No frame runs between the cancel and this count, so the whirlwind must go back inside
    // CancelCast itself, unlike the attack's blows, which go on after a cancel.
    EXPECT_EQ(Out(tpl), 0);
}

}  // namespace
