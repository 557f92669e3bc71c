// The player character: touch targeting with the marker, keeping the target
// while the joystick moves, the automatic normal attack and its stops, locked
// walks and the walk to the shop keeper with the guide line, the interaction
// tap, death, revival, the height above the ground and the development
// build's freeze key.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "game/framework/BuildSettings.h"
#include "game/player/PlayerFixture.h"
#include "game/player/PlayerInteraction.h"
#include "game/player/PlayerShadow.h"

namespace {

// Builds a small world through the shared fixture, drives the hero with taps, joystick directions,
// skill requests and direct calls, then reads the state left after a number of simulated frames.
// Input goes in through the input component or a scripted tap or key; the player turns it into a
// target, a walk or a cast, and the recording skills, callbacks and visit counters show what came
// out. Skills are added before the weapon is set up, and a frame runs before they are used. Tests
// that loop over cases on a new hero destroy the old objects at the end of each pass.
TEST_F(PlayerTest, ATapSelectsAnAttackableMonsterThroughItsSelectorAndShowsTheMarker) {
    Hero h = MakeHero();
    auto* markerTpl = eng::GameObject::Create("Marker");
    // The template starts inactive, so the active marker checked below shows that selecting a
    // target is what turns it on.
    markerTpl->SetActive(false);
    h.player->targetMarkerTemplate = markerTpl;
    Parts goblin = MakeMonster("Goblin", {2, 0, 6});
    Parts orc = MakeMonster("Orc", {-3, 0, 7});
    // Scenery in front of the orc does not hide its selector from the tap.
    Box("Rock", {-3 * 0.6f, 1, 7 * 0.6f}, {2, 3, 2}, "Default");
    Frame();

    // Taps aim 1 above the monster's origin, at its body and not at the ground under its feet.
    Tap(goblin.entity->position() + glm::vec3(0, 1, 0));
    ASSERT_EQ(h.player->target.Get(), goblin.entity);
    eng::GameObject* marker = h.player->targetMarker.Get();
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->activeInHierarchy());
    // The marker hangs under the target's transform, so it follows a moving monster without any
    // code to update it.
    EXPECT_EQ(marker->transform()->parent(), goblin.entity->transform());

    Tap(orc.entity->position() + glm::vec3(0, 1, 0));
    EXPECT_EQ(h.player->target.Get(), orc.entity);
    EXPECT_EQ(h.player->targetMarker.Get(), marker) << "one marker, moved to the new target";
    EXPECT_EQ(marker->transform()->parent(), orc.entity->transform());

    // Invincible stands for "cannot be attacked" here. The tap still lands on the goblin, so it is
    // the refusal that keeps the orc, not a miss.
    goblin.combat->invincible = true;
    Tap(goblin.entity->position() + glm::vec3(0, 1, 0));
    EXPECT_EQ(h.player->target.Get(), orc.entity) << "a monster that cannot be attacked is not selected";

    Tap({8, 0, 20});
    EXPECT_EQ(h.player->target.Get(), orc.entity) << "a tap on nothing keeps the target";
}

TEST_F(PlayerTest, MovingTheJoystickDropsATargetBeyondTheKeepDistanceOrDead) {
    struct Case {
        glm::vec3 at;
        float normalRange;
        bool kill;
        bool kept;
    };
    // The keep distance is measured in three dimensions: {0, 21, 28} is sqrt(441 + 784) = 35 away
    // and kept, just like {0, 0, 35}, while 36 is dropped. It also depends on the normal attack
    // range, since 40 is kept once that range is 30. The last case is well within reach and is
    // dropped only because the monster is dead.
    const Case cases[] = {{{0, 0, 35}, 5, false, true},
                          {{0, 0, 36}, 5, false, false},
                          {{0, 21, 28}, 5, false, true},
                          {{0, 0, 40}, 30, false, true},
                          {{0, 0, 3}, 5, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.z) + (c.kill ? " dead" : ""));
        Hero h = MakeHero();
        // From where the hero stands (on the mesh, a little above the ground).
        Parts m = MakeMonster("Goblin", h.player->position() + c.at);
        Frame();
        h.player->SetTarget(m.entity);
        h.player->normalAttackRange = c.normalRange;
        if (c.kill) m.health->SetCurrent(0);
        // This frame runs with the joystick at rest, to show that neither distance nor death alone
        // clears the target. The check happens only once the hero is steered.
        Frame();
        EXPECT_EQ(h.player->target.Get(), m.entity) << "kept while the joystick rests";
        h.input->SetInputDirection({1, 0});
        Frame();
        EXPECT_EQ(h.player->target.Get() == m.entity, c.kept);
        // The next pass calls MakeHero and MakeMonster again, so the hero, monster and camera of
        // this pass must go first, or two sets would stand in the same world.
        eng::Destroy(h.player->gameObject());
        eng::Destroy(m.entity->gameObject());
        eng::Destroy(camera->gameObject());
        Frame();
    }
}

TEST_F(PlayerTest, TheAutomaticAttackRepeatsAtALivingTargetUntilSomethingStopsIt) {
    struct Case {
        const char* name;
        std::function<void(Hero&, Parts&)> stop;
    };
    // Each entry applies one stop to a running attack: steering, a cast from another slot, the
    // target's death, or a walk that the game forces on the hero.
    const Case cases[] = {
        {"joystick",
         [](Hero& h, Parts&) {
             h.input->SetInputDirection({0, 1});
         }},
        {"another skill", [](Hero& h, Parts&) { h.input->CastSkill(1); }},
        {"target death", [](Hero&, Parts& m) { m.health->SetCurrent(0); }},
        {"forced walk",
         [this](Hero& h, Parts&) { h.player->SetDestination(map->ncpShop.Get(), 2, nullptr, false, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Parts m = MakeMonster("Goblin", {0, 0, 2});
        Hero h = MakeHero();
        RecordingSkill* normal = AddSkill(h.parts, 0, 3, 0.25f, false);
        // Slot 1 has to hold a skill for the "another skill" case, which casts by that index. Its
        // own calls are not checked.
        RecordingSkill* other = AddSkill(h.parts, 1, 3, 0.5f, false);
        h.parts.equipment->SetUpWeapon();
        Frame();
        h.player->SetTarget(m.entity);
        // The flag is set directly, so the repeats below come from the automatic attack alone and
        // not from repeated button presses.
        h.player->autoAttack = true;
        Frames(64);
        EXPECT_GE(normal->calls.starts.size(), 3u) << "the normal attack repeats";
        c.stop(h, m);
        // The stop gets two frames to take effect. The count is read only after them, so an attack
        // that still began in that time is not held against the stop.
        Frames(2);
        EXPECT_FALSE(h.player->autoAttack);
        const size_t before = normal->calls.starts.size();
        Frames(64);
        EXPECT_EQ(normal->calls.starts.size(), before);
        (void)other;
        eng::Destroy(h.player->gameObject());
        eng::Destroy(m.entity->gameObject());
        eng::Destroy(camera->gameObject());
        Frame();
    }
}

TEST_F(PlayerTest, ASkillAskedForWhileTheHeroCannotCastWaitsForALivingTargetAndTheJoystickDropsIt) {
    Parts m = MakeMonster("Goblin", {0, 0, 2});
    Hero h = MakeHero();
    RecordingSkill* skill = AddSkill(h.parts, 0, 3, 0.25f, true);
    h.parts.equipment->SetUpWeapon();
    Frame();
    // The stun makes the cast impossible at the moment of the request, so the slot number is kept
    // in cacheSkill instead of being lost.
    h.player->Stun(0.5f);
    h.input->CastSkill(0);
    EXPECT_EQ(h.parts.equipment->cacheSkill, 0);
    // Long enough for the stun to run out. The request then still waits, because there is no
    // target to cast at.
    Frames(64);
    EXPECT_TRUE(skill->calls.starts.empty()) << "no living target yet";
    h.player->SetTarget(m.entity);
    // One frame is enough: the waiting skill is looked at as part of the frame, with no second
    // request from the player.
    Frame();
    EXPECT_EQ(skill->calls.starts.size(), 1u);

    // Lets the first cast finish before the second stun, so the next request is again held back by
    // the stun.
    Frames(32);
    h.player->Stun(0.5f);
    h.input->CastSkill(0);
    EXPECT_EQ(h.parts.equipment->cacheSkill, 0);
    h.input->SetInputDirection({1, 0});
    Frame();
    // -1 means that no skill is waiting. 0 cannot serve for that, as it is a real slot.
    EXPECT_EQ(h.parts.equipment->cacheSkill, -1) << "the joystick discards the cached skill";
}

TEST_F(PlayerTest, ASecondTapOnARunningChannelledSkillCancelsItAndCastsNothing) {
    Hero h = MakeHero();
    auto* channel = AddSkill<RecordingActiveSkill>(h.parts, 1, 5, 3, false);
    h.parts.equipment->SetUpWeapon();
    Frame();
    int requests = 0;
    // The event counts requests that went through as casts. The second tap must leave it at 1,
    // which tells a cancel apart from a cast that was started and stopped.
    h.input->castSkillEvent.AddListener([&] { ++requests; });
    h.input->CastSkill(1);
    ASSERT_EQ(h.parts.equipment->castingSkill.Get(), channel);
    EXPECT_EQ(requests, 1);
    // The skill is still channelling after five frames, so the second tap meets a running skill
    // and not a finished one.
    Frames(5);
    h.input->CastSkill(1);
    EXPECT_EQ(h.parts.equipment->castingSkill.Get(), nullptr);
    EXPECT_EQ(requests, 1);
}

TEST_F(PlayerTest, DuringALockedWalkTheJoystickAndSkillButtonsAreIgnored) {
    Hero h = MakeHero();
    RecordingSkill* skill = AddSkill(h.parts, 0, 3, 0.25f, true);
    h.parts.equipment->SetUpWeapon();
    Frame();
    int arrived = 0;
    // The last argument asks for the lock, which shows up as forceChasing. Arrival is reported
    // through the callback, and the hero must then stand less than 1 from the transform.
    h.player->SetDestination(
        map->respawnTransfrom.Get(), 1, [&] { ++arrived; }, true, true);
    ASSERT_TRUE(h.walk->forceChasing);
    Frames(5);
    h.input->SetInputDirection({1, 0});
    h.input->CastSkill(0);
    // The joystick value is refused on entry and not merely overruled by the walk: the stored
    // direction stays zero, so nothing is left over to act on after arrival.
    EXPECT_EQ(h.input->inputDirection, glm::vec2(0));
    EXPECT_TRUE(skill->calls.starts.empty());
    // The skill is not put aside either, otherwise it would go off by itself as soon as the walk
    // ended.
    EXPECT_EQ(h.parts.equipment->cacheSkill, -1);
    RunUntil([&] { return arrived > 0; });
    EXPECT_EQ(arrived, 1);
    EXPECT_LT(Flat(h.player->position(), map->respawnTransfrom->position()), 1);
    h.input->SetInputDirection({1, 0});
    EXPECT_EQ(h.input->inputDirection, glm::vec2(1, 0)) << "the joystick works again after arrival";
    Frame();
    EXPECT_FALSE(h.player->usingAutoMovement);
    // The capsule is off during an automatic walk, as the shop walk below also checks, and has to
    // be back once the joystick takes over.
    EXPECT_TRUE(h.capsule->IsEnabled());
}

TEST_F(PlayerTest, TheWalkToTheShopKeeperShowsTheGuideLineAndInteractsOnArrival) {
    Hero h = MakeHero();
    int done = 0;
    h.player->GotoNpcShop([&] { ++done; });
    EXPECT_TRUE(h.player->usingAutoMovement);
    EXPECT_FALSE(h.capsule->IsEnabled());
    // The line is not there at once; it needs a few frames after the walk begins.
    Frames(3);
    ASSERT_GE(h.line->positionCount(), 2);
    const std::vector<glm::vec3>& points = h.line->Positions();
    EXPECT_LT(Flat(points.front(), h.player->position()), 0.3f);
    EXPECT_LT(Flat(points.back(), map->ncpShop->position()), 0.3f);
    EXPECT_NEAR(points.back().y, 0.1f + map->ncpShop->position().y, 0.35f) << "raised a little off the mesh";
    const float path = Flat(points.front(), points.back());
    // The texture repeats 0.8 times per unit of length, so a line of 10 has a scale of 8 and the
    // arrows keep their size on any route. The straight distance between the ends stands in for
    // the path length, which holds only while the route is nearly straight.
    EXPECT_NEAR(h.line->textureScale.x, 0.8f * path, 0.3f);
    const float offset = h.line->textureOffset.x;
    Frame();
    // The offset falls by 2 per second of game time. Exactly one frame lies between the two
    // readings, so the step is 2 * kFrame.
    EXPECT_NEAR(h.line->textureOffset.x, offset - 2 * kFrame, 1e-5f) << "the arrows scroll";

    RunUntil([&] { return done > 0; });
    EXPECT_EQ(done, 1);
    // Arrival triggers the keeper's interaction once, in addition to the caller's callback.
    EXPECT_EQ(shopVisits, 1);
    EXPECT_LT(Flat(h.player->position(), map->ncpShop->position()), 2);
    EXPECT_EQ(h.line->positionCount(), 0) << "the line clears on arrival";
    EXPECT_FALSE(h.arrow->tracking);
}

TEST_F(PlayerTest, TheGuideLinePointsWhereATrackedTransformStoodAndClearsWhenTurnedOff) {
    Hero h = MakeHero();
    eng::GameObject* mark = eng::GameObject::Create("Quest");
    mark->transform()->SetPosition({10, 0, 10});
    h.arrow->TurnOnTrack(mark->transform());
    Frame();
    // The mark moves after tracking has begun. The line must still end at {10, 0, 10}, so the
    // position is taken once and the transform is not followed.
    mark->transform()->SetPosition({-10, 0, -10});
    Frames(2);
    ASSERT_GE(h.line->positionCount(), 2);
    EXPECT_LT(Flat(h.line->Positions().back(), {10, 0, 10}), 0.3f);
    h.arrow->TurnOffTrack();
    Frame();
    EXPECT_EQ(h.line->positionCount(), 0);
    // This overload takes a point. {200, 0, 200} cannot be reached, and the result must be an
    // empty line, not a straight one drawn across the gap.
    h.arrow->TurnOnTrack(glm::vec3(200, 0, 200));
    Frame();
    EXPECT_EQ(h.line->positionCount(), 0) << "no path, no line";
}

TEST_F(PlayerTest, ATapOnANonPlayerCharacterInteractsOnlyWithinItsRange) {
    Hero h = MakeHero();
    auto* interaction = h.player->gameObject()->AddComponent<PlayerInteraction>();
    interaction->interactLayer = eng::LayerMask::GetMask({"Interact"});
    eng::GameObject* keeper = map->ncpShop->gameObject();
    // The keeper needs both the layer in the interaction mask and a collider, since the tap finds
    // it by hitting that collider.
    keeper->SetLayer(eng::LayerMask::NameToLayer("Interact"));
    keeper->AddComponent<eng::BoxCollider>()->SetSize({1, 2, 1});
    shopKeeper->interactRange = 4;
    Frame();
    Tap(keeper->transform()->position() + glm::vec3(0, 0.5f, 0));
    EXPECT_EQ(shopVisits, 0) << "too far away";
    // 3 from the keeper is inside the range of 4 set above. The same tap now works, so the
    // distance was the only obstacle.
    h.movement->Warp(keeper->transform()->position() + glm::vec3(3, 0, 0));
    Frames(2);
    Tap(keeper->transform()->position() + glm::vec3(0, 0.5f, 0));
    EXPECT_EQ(shopVisits, 1);
}

TEST_F(PlayerTest, DeathStopsInputAndMovementAndBothRevivalsWork) {
    Hero h = MakeHero();
    h.player->transform()->SetPosition({-5, 0, 5});
    Frame();
    h.parts.health->SetCurrent(0);
    // OnDeath is called by hand right after the health is emptied, so its effect on input and
    // movement can be checked without running a frame.
    h.player->OnDeath();
    EXPECT_FALSE(h.input->IsEnabled());
    EXPECT_FALSE(h.movement->IsEnabled());

    // With true the hero rises where it fell. Input and movement must be enabled by the time the
    // call returns, hence no frame before the checks.
    h.player->Revive(1, 1, true);
    EXPECT_TRUE(h.input->IsEnabled());
    EXPECT_TRUE(h.movement->IsEnabled());
    EXPECT_EQ(h.parts.health->current(), h.parts.health->max());
    Frames(2);
    EXPECT_LT(Flat(h.player->position(), {-5, 0, 5}), 0.3f) << "in place";

    h.parts.health->SetCurrent(0);
    h.player->OnDeath();
    // With false the hero is moved to the respawn point. The first 0.8 is the share of maximum
    // health it returns with, rounded to a whole number below.
    h.player->Revive(0.8f, 0.8f, false);
    Frames(3);
    EXPECT_LT(Flat(h.player->position(), map->respawnTransfrom->position()), 0.3f) << "back at the village";
    EXPECT_NEAR(h.player->transform()->eulerAngles().y, 90, 0.5f);
    EXPECT_EQ(h.parts.health->current(), eng::RoundToInt(0.8 * h.parts.health->max()));
}

// A debugging shortcut: L freezes the hero for 3 s in a development build,
// and does nothing in a build for players.
TEST_F(PlayerTest, TheFreezeKeyFreezesTheHeroForThreeSecondsOnlyInADevelopmentBuild) {
    using Environment = Orvik::BuildSettings::RuntimeEnvironment;
    // The environment is read from this shared settings object, so the loop can switch it while
    // the same hero stays in play.
    Orvik::BuildSettings* build = Orvik::BuildSettings::Instance();
    ASSERT_NE(build, nullptr);
    Hero h = MakeHero();
    Frame();
    struct Case {
        Environment environment;
        bool freezes;
    };
    // Production comes first because it leaves the hero unfrozen, so the development pass starts
    // from the same state.
    for (const Case c : {Case{Environment::Production, false}, Case{Environment::Development, true}}) {
        SCOPED_TRACE(eng::EnumName(c.environment));
        build->runtimeEnvironment = c.environment;
        eng::Input::Scripted().PressKey(eng::KeyCode::L);
        Frames(2);
        EXPECT_EQ(h.player->isFreezed, c.freezes);
        if (!c.freezes) continue;
        // 2.8 s later the freeze still holds; the further 0.4 s brings the total past 3.2 s, so
        // the end falls between the two checks.
        rt->RunFor(2.8, kFrame);
        EXPECT_TRUE(h.player->isFreezed);
        rt->RunFor(0.4, kFrame);
        EXPECT_FALSE(h.player->isFreezed);
    }
}

TEST_F(PlayerTest, TheHeightAboveTheGroundSizesTheShadow) {
    Hero h = MakeHero();
    // The controller and gravity are both off, so the hero stays at whatever height the loop sets
    // instead of being pulled back to the ground.
    h.movement->EnableController(false);
    eng::GameObject* shadowGo = Child(h.player->gameObject(), "GroundShadow");
    eng::GameObject* view = Child(shadowGo, "View");
    auto* shadow = shadowGo->AddComponent<PlayerShadow>();
    shadow->player = h.player;
    shadow->view = view;
    h.movement->enableGravity = false;
    struct Case {
        float height;
        float scale;
    };
    // The scale falls in a straight line from 1 on the ground to 0 at about 8.33: 4.1667 is half
    // of that and gives 0.5. From there up it stays at 0 and never turns negative.
    const Case cases[] = {{0, 1}, {4.1667f, 0.5f}, {8.34f, 0}, {20, 0}};
    for (const Case& c : cases) {
        h.player->transform()->SetPosition({3, c.height, 1});
        Frame();
        EXPECT_NEAR(h.player->altitude, c.height, 0.02f);
        EXPECT_NEAR(view->transform()->localScale().x, c.scale, 0.01f) << c.height;
        // Only the view is scaled. The shadow object itself stays on the ground below the hero at
        // every height.
        EXPECT_LT(glm::distance(shadowGo->transform()->position(), glm::vec3(3, 0, 1)), 1e-3f);
    }
    h.player->transform()->SetPosition({200, 5, 200});
    Frame();
    // With no ground underneath, the altitude is the full reach of the measurement, which is far
    // enough to shrink the shadow to nothing.
    EXPECT_FLOAT_EQ(h.player->altitude, Player::kAltitudeReach);
    EXPECT_FLOAT_EQ(view->transform()->localScale().x, 0);
    EXPECT_LT(glm::distance(shadowGo->transform()->position(), glm::vec3(3, 0, 1)), 1e-3f)
        << "no ground below: the shadow stays at the last ground point";
}

}  // namespace
