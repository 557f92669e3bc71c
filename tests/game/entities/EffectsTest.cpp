// The effect manager's pooled effects and their return delays, and the
// floating damage number's flight.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/entities/FighterFixture.h"
#include "game/gameplay/TextDamage.h"

namespace {

// Shows effects through the fixture's effect manager, advances the simulated clock, and reads pool
// counts, positions, text and colours at chosen moments. Time checks sit just before and just
// after a deadline, so a changed delay fails on one side or the other. Damage numbers are found by
// scanning the runtime's objects for spawned instances, which means a number that has gone back to
// the pool no longer counts. Tests that need a fighter run a frame after making it and before
// showing anything on it.
class EffectsTest : public FighterTest {
public:
    // Gives the first spawned number in object order, not the newest, so it suits only moments
    // when a single number is out.
    TextDamage* Number() const {
        for (const auto& go : rt->objects)
            if (go && !go->IsDestroyed() && pool->IsSpawned(go.get()))
                if (auto* n = go->GetComponent<TextDamage>()) return n;
        return nullptr;
    }
    // The order is that of the object list, not of the hits; a caller that wants a certain number
    // has to match its text.
    std::vector<TextDamage*> Numbers() const {
        std::vector<TextDamage*> out;
        for (const auto& go : rt->objects)
            if (go && !go->IsDestroyed() && pool->IsSpawned(go.get()))
                if (auto* n = go->GetComponent<TextDamage>()) out.push_back(n);
        return out;
    }
};

TEST_F(EffectsTest, EachEffectGoesBackAfterItsTime) {
    Parts p = Make<Player>("Hero");
    Frame();
    // `tpl` is the template whose spawned copies Out() counts, and `seconds` is the time from
    // showing the effect to its return.
    struct Case {
        const char* name;
        std::function<void()> show;
        eng::Ref<eng::GameObject> tpl;
        double seconds;
    };
    const Case cases[] = {
        {"death",
         [&] {
             effects->ShowDeathEffect({1, 0, 1});
         },
         effects->deathEffect, 2},
        {"hit",
         [&] {
             effects->ShowBeAttackEffect({1, 0, 1});
         },
         effects->hitEffect, 1.5},
        {"landing",
         [&] {
             effects->ShowGroundedEffect({1, 0, 1});
         },
         effects->groundedEffect, 1.5},
        {"level-up", [&] { effects->ShowLevelEffect(p.entity->transform()); }, effects->levelEffect, 2},
        {"revive", [&] { effects->ShowReviveEffect(p.entity->transform()); }, effects->reviveEffect, 2},
        {"damage number",
         [&] {
             effects->ShowTextDamage({1, 0, 1}, 5);
         },
         effects->textDamage, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.show();
        EXPECT_EQ(Out(c.tpl), 1);
        // For the death effect this looks at 1.95 s, still out, and then at 2.05 s, returned. Each
        // case ends with nothing out, so the next one starts from a count of zero.
        rt->RunFor(c.seconds - 0.05, kFrame);
        EXPECT_EQ(Out(c.tpl), 1);
        rt->RunFor(0.1, kFrame);
        EXPECT_EQ(Out(c.tpl), 0);
    }
}

TEST_F(EffectsTest, LevelAndReviveEffectsFollowTheirFighter) {
    Parts p = Make<Player>("Hero", {2, 0, 3});
    Frame();
    effects->ShowLevelEffect(p.entity->transform());
    effects->ShowReviveEffect(p.entity->transform());
    int under = 0;
    // The fighter has children of its own, so only those spawned from the pool are counted. Being
    // children is what makes the effects move with it.
    for (eng::Transform* child : p.entity->transform()->Children())
        if (pool->IsSpawned(child->gameObject())) {
            ++under;
            EXPECT_NEAR(glm::length(child->position() - glm::vec3(2, 0, 3)), 0, 1e-4f);
        }
    EXPECT_EQ(under, 2);
}

TEST_F(EffectsTest, TheDamageNumberReadsTheDamageJumpsAwayAndFades) {
    // The flight has a random part; a fixed seed makes every run take the same path.
    eng::Random::InitState(11);
    effects->ShowTextDamage({5, 2, 5}, 25);
    TextDamage* number = Number();
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->damageTxt->text(), "-25");
    EXPECT_EQ(number->shadowTxt->text(), "-25");
    EXPECT_EQ(number->damageTxt->color(), glm::vec4(1, 1, 1, 1));
    eng::Transform* t = number->transform();
    float highest = 0;
    float largest = 0;
    // The peaks of height and size come mid-flight and are gone by the end, so they are gathered
    // frame by frame.
    for (int i = 0; i < 52; ++i) {  // just past 0.8 s
        Frame();
        highest = std::max(highest, t->position().y);
        largest = std::max(largest, t->localScale().x);
    }
    const glm::vec3 landed = t->position();
    EXPECT_NEAR(landed.y, 2, 1e-4f);
    // Only x and z are measured: the number may drift up to 3 units sideways but must come down to
    // the height of 2 it started from.
    EXPECT_LE(glm::length(glm::vec2(landed.x - 5, landed.z - 5)), 3.0f);
    EXPECT_GT(highest, 3.5f);
    EXPECT_NEAR(largest, 1.5f, 0.05f);
    EXPECT_EQ(number->damageTxt->color(), glm::vec4(1, 0, 0, 1));
    EXPECT_LT(t->localScale().x, 0.05f);
    // Brings the total past 1 s, when the number goes back to the pool. Until then it is still
    // out, only shrunk to almost nothing.
    rt->RunFor(0.25, kFrame);
    EXPECT_EQ(Number(), nullptr);
}

TEST_F(EffectsTest, AZeroHitShowsMinusZero) {
    effects->ShowTextDamage({0, 0, 0}, 0);
    ASSERT_NE(Number(), nullptr);
    EXPECT_EQ(Number()->damageTxt->text(), "-0");
}

TEST_F(EffectsTest, ANumberTakenAgainStartsClean) {
    effects->ShowTextDamage({0, 0, 0}, 40);
    TextDamage* first = Number();
    ASSERT_NE(first, nullptr);
    // Far enough into the flight for the colour to have left white; otherwise the clean start
    // checked below would prove nothing.
    rt->RunFor(0.6, kFrame);
    ASSERT_NE(first->damageTxt->color(), glm::vec4(1, 1, 1, 1));
    // Cut short, as a pool rebuild or a scene change would.
    pool->Despawn(first->gameObject());
    effects->ShowTextDamage({10, 0, 0}, 7);
    TextDamage* again = Number();
    ASSERT_EQ(again, first);  // the same instance, reused
    EXPECT_EQ(again->damageTxt->text(), "-7");
    EXPECT_EQ(again->damageTxt->color(), glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(again->transform()->localScale(), glm::vec3(1));
    // The old run's return must not cut the new one short.
    rt->RunFor(0.6, kFrame);
    EXPECT_EQ(Number(), again);
    EXPECT_GT(again->transform()->localScale().x, 0.2f);
    rt->RunFor(0.5, kFrame);
    EXPECT_EQ(Number(), nullptr);
}

TEST_F(EffectsTest, TwoNumbersAtOnePointFlyApart) {
    effects->ShowTextDamage({0, 0, 0}, 1);
    effects->ShowTextDamage({0, 0, 0}, 2);
    // Still within the 1 s lifetime, so both numbers are out and can be compared.
    rt->RunFor(0.8, kFrame);
    std::vector<TextDamage*> numbers = Numbers();
    ASSERT_EQ(numbers.size(), 2u);
    EXPECT_GT(glm::length(numbers[0]->transform()->position() - numbers[1]->transform()->position()), 1e-3f);
}

TEST_F(EffectsTest, ABrawlsNumbersStartALineApartAndALaterOneStartsLowAgain) {
    // Four hits on one fighter within a flight: four starting heights.
    std::vector<float> starts;
    for (int i = 0; i < 4; ++i) {
        // Each hit has its own text, "-10" to "-13", so the newest can be picked out from those
        // still flying.
        effects->ShowTextDamage({0, 2, 0}, 10 + i);
        Frame();
        float newest = -1;
        for (TextDamage* n : Numbers())
            if (n->damageTxt->text() == "-" + std::to_string(10 + i)) newest = n->transform()->position().y;
        starts.push_back(newest);
    }
    // Every height was read one frame after its number appeared, so the flight lifts them all
    // alike and the gap comes from the starting heights.
    for (size_t i = 1; i < starts.size(); ++i) EXPECT_GT(starts[i], starts[i - 1] + 0.5f) << i;
    // Another fighter's number, far enough away, is not pushed up: it starts
    // at its own height (read before a frame's flight lifts it).
    effects->ShowTextDamage({6, 2, 0}, 99);
    for (TextDamage* n : Numbers())
        if (n->damageTxt->text() == "-99") {
            EXPECT_LT(n->transform()->position().y, 2.2f);
        }
    // Longer than a number's 1 s life, so all the earlier ones are back and nothing is left to
    // stack upon.
    rt->RunFor(1.5, kFrame);
    effects->ShowTextDamage({0, 2, 0}, 5);
    ASSERT_NE(Number(), nullptr);
    EXPECT_NEAR(Number()->transform()->position().y, 2, 1e-4f) << "the stack is gone with its numbers";
}

TEST_F(EffectsTest, ThePlayersOwnLossRisesRedStraightUp) {
    effects->ShowTextDamage({3, 2, 3}, 12, true);
    TextDamage* number = Number();
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->damageTxt->text(), "-12");
    const glm::vec4 start = number->damageTxt->color();
    // The green channel tells the two apart: a dealt hit starts at 1, white, and this one below a
    // half.
    EXPECT_LT(start.y, 0.5f) << "red from the first frame, unlike the white of a dealt hit";
    float largest = 0;
    for (int i = 0; i < 45; ++i) {
        Frame();
        largest = std::max(largest, number->transform()->localScale().x);
    }
    const glm::vec3 at = number->transform()->position();
    EXPECT_NEAR(at.x, 3, 1e-4f);
    EXPECT_NEAR(at.z, 3, 1e-4f);
    EXPECT_GT(at.y, 3.2f);
    EXPECT_LT(largest, 1.3f) << "smaller than a dealt hit's number";
    rt->RunFor(0.5, kFrame);
    EXPECT_EQ(Number(), nullptr);
}

TEST_F(EffectsTest, WithoutThePoolNothingIsShown) {
    Parts p = Make<Monster>("Goblin");
    Frame();
    // With the pool gone the effects have nowhere to come from, but the stun and freeze themselves
    // must still take hold and run out on time.
    PoolManagerMy::Destroy("GameEffect");
    effects->ShowTextDamage({0, 0, 0}, 3);
    effects->ShowDeathEffect({0, 0, 0});
    p.entity->Stun(1);
    p.entity->Freeze(1, 1);
    EXPECT_FALSE(p.entity->stunEffect.IsOut());
    EXPECT_FALSE(p.entity->freezeEffect.IsOut());
    EXPECT_TRUE(p.entity->isFreezed);
    rt->RunFor(1.2, kFrame);
    EXPECT_FALSE(p.entity->isFreezed);
    EXPECT_FALSE(p.entity->isStuned);
}

TEST_F(EffectsTest, TheShippedTemplatesLoadWithoutComplaint) {
    // The fixture loaded the manager and every effect it names.
    EXPECT_TRUE(log.Lines(eng::LogLevel::Warning).empty());
    EXPECT_TRUE(log.Lines(eng::LogLevel::Error).empty());
    Parts p = Make<Entity>("Goblin");
    Frame();
    effects->ShowDeathEffect({0, 0, 0});
    effects->ShowBeAttackEffect({0, 0, 0});
    effects->ShowGroundedEffect({0, 0, 0});
    effects->ShowLevelEffect(p.entity->transform());
    effects->ShowReviveEffect(p.entity->transform());
    p.entity->Freeze(1, 1);
    p.entity->Stun(1);
    effects->ShowTextDamage({0, 0, 0}, 9);
    // Over 3 s of game time, longer than the longest effect here (2 s), so returns to the pool are
    // covered as well as spawns.
    Frames(200);
    EXPECT_TRUE(log.Lines(eng::LogLevel::Warning).empty());
    EXPECT_TRUE(log.Lines(eng::LogLevel::Error).empty());
}

TEST_F(EffectsTest, TheFirstManagerStaysTheInstance) {
    auto* tpl = eng::Resources::LoadAsset<eng::GameObject>("templates/EffectManager");
    // A second manager from the same template must neither replace the first as the instance nor
    // disturb the templates it holds.
    eng::Instantiate(tpl);
    EXPECT_EQ(EffectManager::Instance.Get(), effects);
    for (const eng::Ref<eng::GameObject>* t :
         {&effects->textDamage, &effects->deathEffect, &effects->hitEffect, &effects->groundedEffect,
          &effects->levelEffect, &effects->freezeEffect, &effects->stunEffect, &effects->reviveEffect})
        EXPECT_TRUE(*t);
    ASSERT_TRUE(effects->freezeMat);
    // A fighter that dies frozen keeps this material until its dissolve ends, so the material
    // needs the property that the dissolve animates.
    EXPECT_TRUE(effects->freezeMat->HasProperty("_Dissolve"));
}

}  // namespace
