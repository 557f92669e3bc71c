// The cone normal attacks: whom the sword strike and the fighting styles'
// strikes hit, once or per collider, with their sounds, hit effects, slash
// effects, stun, burn and status effects, and when the release falls.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "game/entities/FighterFixture.h"
#include "game/services/SoundManager.h"
#include "game/skills/fruits/DarkAutoAttack.h"
#include "game/skills/styles/DarkStepNormalAttack.h"
#include "game/skills/styles/DragonAutoAttack.h"
#include "game/skills/styles/ElectricNormalAttack.h"
#include "game/skills/styles/WaterKungFuNormalAttack.h"
#include "game/skills/swords/SwordNormalAttack.h"
#include "support/SilentWav.h"

namespace {

// Tests build fighters with MakePlayer and MakeMonster, hang a strike on a fighter's weapon with
// Give, start it with Cast and let frames run past the release. Health shows who was struck, while
// the pooled objects still out (Placed for effects, Sounds for speakers) show how often. Several
// tests loop over cases in one runtime, so a case must clear its fighters and let its effects
// return before the next one counts.
class NormalAttackTest : public FighterTest {
public:
    void SetUp() override {
        FighterTest::SetUp();
        // The instance pointer is static and outlives a test, so it is cleared both here and in
        // TearDown.
        SoundManager::Instance = nullptr;
        soundPool = PoolManagerMy::Create("SoundEffect");
        speaker = Template("Speaker");
        speaker->AddComponent<eng::AudioSource>();
        eng::GameObject* soundGo = eng::GameObject::Create("SoundManager");
        // The manager stays inactive until its audio source is set, so that activation already
        // finds the field filled.
        soundGo->SetActive(false);
        auto* sounds = soundGo->AddComponent<SoundManager>();
        sounds->poolingAudioSource = speaker->GetComponent<eng::AudioSource>();
        soundGo->SetActive(true);
        impact = eng::AudioClip::FromWavBytes(SilentWav(400), "impact");
        slash1 = Template("TestSlashA");
        slash2 = Template("TestSlashB");
        hit = Template("TestHit");
        burn = MakeEffect(StatusEffectType::BURN, 3);
        mark = MakeEffect(StatusEffectType::POISONED, 4);
    }
    void TearDown() override {
        // The runtime goes first, while configs and effectData still live: its skills hold plain
        // pointers into both, and the fixture's members are destroyed only after TearDown.
        rt.reset();
        SoundManager::Instance = nullptr;
        FighterTest::TearDown();
    }

    // An inactive object to clone from the pools.
    static eng::GameObject* Template(const std::string& name) {
        eng::GameObject* go = eng::GameObject::Create(name);
        go->SetActive(false);
        return go;
    }
    // The returned pointer stays good as effectData grows, because the vector moves its
    // unique_ptrs and not the data they own.
    StatusEffectData* MakeEffect(StatusEffectType type, float seconds) {
        auto data = std::make_unique<StatusEffectData>();
        data->type = type;
        data->lifeTime = seconds;
        effectData.push_back(std::move(data));
        return effectData.back().get();
    }

    // A normal attack of kind S on the fighter's weapon: range 2.5, a 120
    // degree cone, a 0.75 s swing released at 0.4 of it.
    template <class S>
    S* Give(const Parts& p, float range = 2.5f, float angle = 120) {
        auto config = std::make_unique<SkillConfig>();
        config->castRange = range;
        config->percentDamage = 1;
        config->coolDown = -0.25f;
        S* skill = p.weapon->gameObject()->AddComponent<S>();
        skill->skillId = 0;
        // Moving the unique_ptr into configs below leaves the config at the same address, so this
        // pointer stays valid for the whole test.
        skill->skillConfig = config.get();
        skill->isNormalAttack = true;
        skill->animTime = 0.75f;
        skill->releaseDamageTime = 0.4f;
        skill->affectedAngle = angle;
        // Both layers are in the mask, so a rival on the Player layer is not spared by the layer
        // filter.
        skill->interactLayer = eng::LayerMask::GetMask({"Monster", "Player"});
        skill->lookAtTarget = false;
        skill->autoAttack = false;
        skill->impactAudio = impact;
        skill->effectTemplate = hit;
        // The branch is compiled only for kinds derived from SwordNormalAttack, so Give also
        // accepts kinds without slash fields.
        if constexpr (std::is_base_of_v<SwordNormalAttack, S>) {
            skill->slashEffect1Template = slash1;
            skill->slashEffect2Template = slash2;
        }
        configs.push_back(std::move(config));
        return skill;
    }
    template <class T>
    Parts MakeOn(const char* layer, const std::string& name, glm::vec3 at) {
        Parts m = Make<T>(name, at);
        m.entity->gameObject()->SetLayer(eng::LayerMask::NameToLayer(layer));
        return m;
    }
    Parts MakeMonster(const std::string& name, glm::vec3 at) { return MakeOn<Monster>("Monster", name, at); }
    Parts MakePlayer(glm::vec3 at = {}) { return MakeOn<Player>("Player", "Hero", at); }
    // A second collider on the fighter, beside its body.
    static void SecondCollider(const Parts& p) {
        eng::GameObject* arm = Child(p.entity->gameObject(), "Arm");
        // The arm takes the fighter's layer so that the strike's mask finds it just as it finds
        // the body. The fighter's own layer must therefore be set before this is called, as MakeOn
        // does.
        arm->SetLayer(p.entity->gameObject()->layer());
        arm->transform()->SetLocalPosition({0.3f, 1, 0});
        arm->AddComponent<eng::CapsuleCollider>()->SetRadius(0.2f);
    }
    // A point `distance` away from the origin, `degrees` to the right of +z.
    static glm::vec3 Around(float distance, float degrees) {
        const float r = glm::radians(degrees);
        return {distance * std::sin(r), 0, distance * std::cos(r)};
    }
    // Sound-pool speakers out now.
    int Sounds() const {
        int n = 0;
        for (const auto& go : rt->objects)
            if (go && !go->IsDestroyed() && soundPool->IsSpawned(go.get())) ++n;
        return n;
    }
    // Out instances of a pooled template, within 1 mm of `at` when given.
    std::vector<glm::vec3> Placed(eng::GameObject* tpl) const {
        std::vector<glm::vec3> out;
        for (const auto& go : rt->objects)
            if (go && !go->IsDestroyed() && pool->IsSpawned(go.get()) &&
                go->name().rfind(tpl->name(), 0) == 0)
                out.push_back(go->transform()->position());
        return out;
    }
    // A count instead of a yes or no, so that two effects stacked on one spot show up as 2.
    static int Near(const std::vector<glm::vec3>& points, glm::vec3 at) {
        int n = 0;
        for (const glm::vec3& q : points)
            if (glm::distance(q, at) < 1e-3f) ++n;
        return n;
    }
    // Deactivated and not destroyed, so the Parts pointers stay usable while the fighter drops out
    // of later cases.
    static void Gone(const Parts& p) { p.entity->gameObject()->SetActive(false); }
    void Cast(const Parts& p) {
        // A player casts by skill id. Other fighters use the overload without an id, so their
        // current skill is set just before it.
        if (dynamic_cast<Player*>(p.entity) != nullptr) {
            p.equipment->CastSkill(0);
        } else {
            p.equipment->currentSkill = 0;
            p.equipment->CastSkill();
        }
    }

    eng::Pool* soundPool = nullptr;
    eng::GameObject* speaker = nullptr;
    SoundManager::Clip impact;
    eng::GameObject* slash1 = nullptr;
    eng::GameObject* slash2 = nullptr;
    eng::GameObject* hit = nullptr;
    StatusEffectData* burn = nullptr;
    StatusEffectData* mark = nullptr;
    // Owners of the data that the skills point at; nothing is taken out until the fixture itself
    // goes.
    std::vector<std::unique_ptr<SkillConfig>> configs;
    std::vector<std::unique_ptr<StatusEffectData>> effectData;
};

// Each victim breaks at most one condition of a hit, so a wrong result points at the rule that
// failed. All of them stand in the scene together and face one single strike.
TEST_F(NormalAttackTest, TheSwordStrikeHitsEachAttackableFighterInTheConeOnceWithItsSoundAndHitEffect) {
    Parts p = MakePlayer();
    auto* strike = Give<SwordNormalAttack>(p);
    struct Victim {
        const char* name;
        glm::vec3 at;
        bool hit;
        Parts parts{};
    };
    // A 120 degree cone reaches 60 degrees to each side, so 59 and 61 degrees straddle its edge,
    // and 4 lies beyond the range of 2.5. The trigger, the dead monster and the rival stand well
    // inside both limits and must be spared for what they are.
    Victim victims[] = {
        {"ahead, with a second collider", {0, 0, 1.5f}, true},
        {"at 59 degrees", Around(1, 59), true},
        {"at 61 degrees", Around(1, 61), false},
        {"just behind", {0, 0, -0.1f}, false},
        {"beyond the range", {0, 0, 4}, false},
        {"a trigger only", Around(1.5f, -20), false},
        {"dead", Around(1.5f, 20), false},
        {"a rival fighter", Around(2, -40), false},
    };
    for (Victim& v : victims)
        v.parts = std::string(v.name) == "a rival fighter" ? MakeOn<FakePlayer>("Player", v.name, v.at)
                                                           : MakeMonster(v.name, v.at);
    // Victims 0, 5 and 6 are picked by position in the table, so reordering the rows means
    // changing these indices too.
    SecondCollider(victims[0].parts);
    victims[5].parts.entity->col->SetIsTrigger(true);
    Frame();
    victims[6].parts.health->SetCurrent(0);
    // Read after the kill, so that the health the dead monster lost by SetCurrent is not taken for
    // a hit.
    std::vector<int> before;
    for (Victim& v : victims) before.push_back(v.parts.health->current());

    Cast(p);
    ASSERT_EQ(p.equipment->castingSkill.Get(), strike);
    rt->RunFor(0.4, kFrame);  // past the release at 0.3 s
    const std::vector<glm::vec3> effects = Placed(hit);
    int hits = 0;
    // Minus one means that no struck victim has been met yet; the first one's loss then becomes
    // the measure. If the second collider of the monster ahead counted as well, its loss would be
    // 2d against d for the one at 59 degrees, and the comparison would fail.
    int drop = -1;
    for (size_t i = 0; i < std::size(victims); ++i) {
        const Victim& v = victims[i];
        SCOPED_TRACE(v.name);
        const int lost = before[i] - v.parts.health->current();
        EXPECT_EQ(lost > 0, v.hit);
        // The hit effect belongs on the body collider's point nearest to the caster's centre. For
        // a victim with two colliders that is still exactly one effect, on the body.
        const glm::vec3 closest = v.parts.entity->col->ClosestPoint(p.entity->center());
        EXPECT_EQ(Near(effects, closest), v.hit ? 1 : 0);
        if (!v.hit) continue;
        ++hits;
        // Each once: every hit victim lost one strike's damage.
        if (drop < 0) drop = lost;
        EXPECT_EQ(lost, drop);
    }
    // The total catches effects at places that belong to no victim, which the checks per victim
    // would not see.
    EXPECT_EQ(static_cast<int>(effects.size()), hits);
    EXPECT_EQ(Sounds(), hits);
}

TEST_F(NormalAttackTest, TheReleaseFallsAtTheCastTimesFractionAndACancelBeforeItTakesTheSlashesBack) {
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "released");
        // Here a monster strikes a player, so Cast takes its path for non-players.
        Parts p = MakeMonster("Brute", {});
        auto* strike = Give<SwordNormalAttack>(p);
        Parts target = MakePlayer({0, 0, 1.5f});
        Frame();
        const int health = target.health->current();
        Cast(p);
        EXPECT_FLOAT_EQ(strike->castTime, 0.75f);
        EXPECT_EQ(Placed(slash1).size(), 1u);
        EXPECT_EQ(Placed(slash2).size(), 1u);
        // Time is measured on the attacker's own life clock, starting from the moment of the cast.
        const double start = p.entity->entityLifeTime;
        if (cancel) {
            // The release is due at 0.75 * 0.4 = 0.3 s, so a cancel at 0.25 s comes just before
            // it. The further second then shows that no damage arrives late.
            rt->RunFor(0.25, kFrame);
            p.equipment->CancelCast(false);
            EXPECT_TRUE(Placed(slash1).empty());
            EXPECT_TRUE(Placed(slash2).empty());
            rt->RunFor(1, kFrame);
            EXPECT_EQ(target.health->current(), health);
        } else {
            while (target.health->current() == health && p.entity->entityLifeTime - start < 1) Frame();
            // The wait above gives up after one second, so a strike that never lands fails the
            // upper bound below and does not hang the test.
            const double at = p.entity->entityLifeTime - start;
            // The hit is expected on the first frame past 0.3 s: strictly later than that, but by
            // no more than one frame. The 1e-6 absorbs rounding in the summed clock.
            EXPECT_GT(at, 0.75 * 0.4);
            EXPECT_LE(at, 0.75 * 0.4 + kFrame + 1e-6);
            // The swing's slashes live on after its end, and a refused cast
            // afterwards leaves them be.
            rt->RunFor(0.5, kFrame);
            EXPECT_EQ(p.equipment->castingSkill.Get(), nullptr);
            strike->OnCancelCast(true);
            EXPECT_EQ(Placed(slash1).size(), 1u);
            // About 0.8 s have passed since the cast, so the slashes are still out above; one more
            // second makes 1.8 s and takes them past their 1.5 s.
            rt->RunFor(1, kFrame);
            EXPECT_TRUE(Placed(slash1).empty()) << "back after 1.5 s";
        }
        // Both fighters leave before the next pass puts new ones on the same spots. The first
        // pass's slashes are back in the pool by now, so the second can again expect exactly one
        // of each.
        Gone(p);
        Gone(target);
        Frame();
    }
}

// What each cone strike counts: a fighter on the caster's spot behind its
// axis, a fighter whose second collider is also in range, the slashes at the
// start, the effect at the caster.
TEST_F(NormalAttackTest, EachConeStrikeCountsItsOwnColliders) {
    struct Case {
        const char* name;
        // A table cannot hold a template argument, so each row wraps Give for its own kind and
        // returns the common AOESkill base.
        std::function<AOESkill*(NormalAttackTest&, const Parts&)> give;
        bool onTheSpot;
        // Hits are counted by effects and sounds: 2 where each collider is struck on its own, 1
        // where the fighter counts once.
        int hitsOfTwoColliders;
        size_t slashes;
        bool effectAtCaster;
    };
    const Case cases[] = {
        {"sword", [](NormalAttackTest& t, const Parts& p) { return t.Give<SwordNormalAttack>(p); }, false, 1,
         1, false},
        {"dark step", [](NormalAttackTest& t, const Parts& p) { return t.Give<DarkStepNormalAttack>(p); },
         true, 2, 1, true},
        {"electric", [](NormalAttackTest& t, const Parts& p) { return t.Give<ElectricNormalAttack>(p); },
         false, 2, 1, true},
        {"water kung fu",
         [](NormalAttackTest& t, const Parts& p) { return t.Give<WaterKungFuNormalAttack>(p); }, false, 2, 1,
         false},
        {"dragon", [](NormalAttackTest& t, const Parts& p) { return t.Give<DragonAutoAttack>(p); }, false, 1,
         0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Seeded anew in each case, so a case's rolls do not depend on the cases before it.
        eng::Random::InitState(7);
        Parts p = MakePlayer();
        AOESkill* strike = c.give(*this, p);
        // Turns the stun off, leaving only the hits to be counted here.
        if (auto* electric = dynamic_cast<ElectricNormalAttack*>(strike)) electric->stunChance = 0;
        // Only about 0.11 from the caster but some 153 degrees off its axis: a pure angle test
        // rejects it, and only a strike that accepts whoever stands on the spot hits it.
        Parts onSpot = MakeMonster("OnTheSpot", {0.05f, 0, -0.1f});
        Parts twice = MakeMonster("TwoColliders", {0, 0, 2});
        SecondCollider(twice);
        Frame();
        const int spotHealth = onSpot.health->current();
        const int health = twice.health->current();
        Cast(p);
        EXPECT_EQ(Placed(slash1).size(), c.slashes);
        EXPECT_EQ(Placed(slash2).size(), c.slashes);
        rt->RunFor(0.4, kFrame);
        EXPECT_EQ(onSpot.health->current() < spotHealth, c.onTheSpot);
        const int lost = health - twice.health->current();
        ASSERT_GT(lost, 0);
        const std::vector<glm::vec3> effects = Placed(hit);
        EXPECT_EQ(Near(effects, twice.entity->col->ClosestPoint(p.entity->center())), 1);
        EXPECT_EQ(Near(effects, p.entity->position()), c.effectAtCaster ? 1 : 0);
        // The dark step gives 2 + 1 + 1 = 4 effects: two colliders, the fighter on the spot and
        // the one at the caster. The electric strike gives 2 + 0 + 1 = 3 and the sword 1.
        EXPECT_EQ(effects.size(), static_cast<size_t>(c.hitsOfTwoColliders + (c.onTheSpot ? 1 : 0) +
                                                      (c.effectAtCaster ? 1 : 0)));
        // The effect at the caster brings no sound, so the dark step plays 3 sounds for its 4
        // effects.
        EXPECT_EQ(Sounds(), c.hitsOfTwoColliders + (c.onTheSpot ? 1 : 0));
        Gone(p);
        Gone(onSpot);
        Gone(twice);
        // Gives slashes, hit effects and speakers time to return to their pools, since the next
        // case counts everything that is out.
        rt->RunFor(2, kFrame);
    }
}

TEST_F(NormalAttackTest, TheElectricStrikeStunsAboutOneHitInTenForASecond) {
    Parts p = MakePlayer();
    auto* strike = Give<ElectricNormalAttack>(p);
    Parts m = MakeMonster("Boddy", {0, 0, 1.5f});
    // Enough health to outlast all the hits; the last assertion confirms it, as a death midway
    // would cut the number of stuns.
    m.health->baseHealth = {1000000, 0};
    // Thousands of hits: only the roll matters, not their effects and sounds.
    strike->effectTemplate = nullptr;
    strike->impactAudio = nullptr;
    EffectManager::Instance = nullptr;
    Frame();
    eng::Random::InitState(2024);
    constexpr int kHits = 4000;
    int stuns = 0;
    for (int i = 0; i < kHits; ++i) {
        // The release is called directly, without a cast, so 4000 hits need no frames and no
        // cooldowns.
        strike->StartReleaseDamage();
        if (m.entity->isStuned) {
            ++stuns;
            // No frame runs inside the loop, so the clock stands still and the end of the stun can
            // be compared exactly.
            EXPECT_DOUBLE_EQ(m.entity->stunTimeEnd, eng::Time::time() + 1);
            // Both the flag and the end time are reset, so that the next look at isStuned tells of
            // the next hit alone.
            m.entity->UnStun();
            m.entity->stunTimeEnd = 0;
        }
    }
    // 400 expected; three standard deviations are about 57.
    EXPECT_NEAR(stuns, kHits / 10, 57);
    ASSERT_TRUE(m.entity->alive());
}

TEST_F(NormalAttackTest, TheDarkStepBurnsWhomItHitsAndSkipsTheDead) {
    Parts p = MakePlayer();
    auto* strike = Give<DarkStepNormalAttack>(p);
    strike->burnData = burn;
    Parts alive = MakeMonster("Alive", {0, 0, 1.5f});
    // Well inside the range and the cone, so only being dead can spare it.
    Parts dead = MakeMonster("Dead", Around(1.5f, 30));
    Frame();
    dead.health->SetCurrent(0);
    // Emptied after the death, so that anything found later can only come from the strike.
    dead.effects->statusEffects.clear();
    Cast(p);
    rt->RunFor(0.4, kFrame);
    ASSERT_EQ(alive.effects->statusEffects.size(), 1u);
    EXPECT_EQ(alive.effects->statusEffects[0].data.Get(), burn);
    EXPECT_TRUE(dead.effects->statusEffects.empty());
    EXPECT_EQ(Near(Placed(hit), dead.entity->col->ClosestPoint(p.entity->center())), 0);
}

TEST_F(NormalAttackTest, TheDragonStrikeShowsNoSlashAndMarksEachVictimOnce) {
    Parts p = MakePlayer();
    auto* strike = Give<DragonAutoAttack>(p);
    strike->statusEffect = mark;
    Parts m = MakeMonster("Gorilla", {0, 0, 1.5f});
    SecondCollider(m);
    Frame();
    Cast(p);
    // At 0.1 s the swing is under way but not yet released, a moment at which the other strikes
    // already show their slashes.
    rt->RunFor(0.1, kFrame);
    EXPECT_TRUE(Placed(slash1).empty());
    EXPECT_TRUE(Placed(slash2).empty());
    // Now 0.4 s in and past the release at 0.3 s. One mark and one sound, despite the second
    // collider, show that the victim was handled once.
    rt->RunFor(0.3, kFrame);
    ASSERT_EQ(m.effects->statusEffects.size(), 1u);
    EXPECT_EQ(m.effects->statusEffects[0].data.Get(), mark);
    EXPECT_EQ(Sounds(), 1);
}

TEST_F(NormalAttackTest, TheDarkPowersPassiveStaysOnItsWielderUntilItsModelGoes) {
    Parts p = MakePlayer();
    auto* strike = Give<DarkAutoAttack>(p);
    // A lifetime of a million seconds cannot run out during the test, so the passive can only
    // vanish through death or the loss of its skill.
    StatusEffectData* passive = MakeEffect(StatusEffectType::HEALING, 1e6f);
    strike->statusEffect = passive;
    Frame();
    Frame();
    auto passives = [&] {
        int n = 0;
        // Compares the data pointer and adds the result as 0 or 1, so a passive applied twice
        // would show as 2.
        for (const StatusEffect& e : p.effects->statusEffects) n += e.data.Get() == passive;
        return n;
    };
    EXPECT_EQ(passives(), 1);
    p.health->SetCurrent(0);
    EXPECT_EQ(passives(), 0) << "death ends every effect";
    p.entity->Revive(1, 1, true);
    EXPECT_EQ(passives(), 1);
    // The burn is a witness: removing the skill must take away its own passive and nothing else.
    p.effects->ApplyEffect(burn);
    // Destroyed at once and not at the end of a frame, so the next line can already check the
    // result.
    eng::DestroyImmediate(strike);
    EXPECT_EQ(passives(), 0);
    ASSERT_EQ(p.effects->statusEffects.size(), 1u) << "the wielder's other effects stay";
    EXPECT_EQ(p.effects->statusEffects[0].data.Get(), burn);
    // A second death and revival with the skill gone: a handler still registered would put the
    // passive back here.
    p.health->SetCurrent(0);
    p.entity->Revive(1, 1, true);
    EXPECT_EQ(passives(), 0) << "no revival handler is left behind";
}

}  // namespace
