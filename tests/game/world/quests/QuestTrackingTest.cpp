// The tracker's walks on a flat island with a navigation mesh: to the
// recommended quest giver (stop 2, its panel opened on arrival), to the
// active quest's monster area (stop 1) or, when its monsters live on another
// island, to the travel gate (stop 0.5); and what cancels them: the joystick
// past 0.2, leaving the ground, an accepted skill request. A cancelled walk
// to the giver keeps its arrival action. The shipped quests are used.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Resources.h"
#include "game/player/PlayerFixture.h"
#include "game/world/MonsterArea.h"
#include "game/world/NpcQuest.h"
#include "game/world/quests/PlayerQuest.h"
#include "game/world/quests/QuestTrackerFixture.h"

namespace {

// Sets up a giver, a bandit camp and a tagged gate in different corners of the map, then builds
// the tracker; a test adds a hero with MakeQuester and calls the tracker's click handlers
// directly. From there it steps frames and reads the result from the buttons, the arrow, the
// hero's position and the count of giver visits. MakeQuester must run before Accept, which works
// on the quest part it stored. QuestUI::questUI and Player::localPlayer are static and outlive a
// hero or a tracker, so they are cleared between uses.
class QuestTracking : public PlayerTest {
public:
    void SetUp() override {
        PlayerTest::SetUp();
        // A static pointer would carry over from an earlier test, so it is emptied before the new
        // tracker is built below and again in TearDown.
        QuestUI::questUI = nullptr;
        table = eng::Resources::Load<NpcQuestData>("NpcQuestData");
        ASSERT_NE(table, nullptr);
        eng::GameObject* giverGo = Child(map->gameObject(), "NpcQuest");
        giverGo->transform()->SetPosition({12, 0, 14});
        giver = giverGo->AddComponent<NpcQuest>();
        giver->questData = table;
        giver->npcQuestId = 1;
        // No quest panel is built here; a call of onInteract stands for the panel opening, and the
        // tests count those calls.
        giver->onInteract.AddListener([this] { ++giverVisits; });
        eng::GameObject* camp = Child(map->gameObject(), "Bandit Camp");
        camp->transform()->SetPosition({-14, 0, 12});
        // The name is the key that GetMonsterArea looks up later. No area is added for the
        // monsters of quest 201, which is what sends that walk to the gate.
        map->monterAreas.push_back({"Bandit", camp->AddComponent<MonsterArea>()});
        gate = Child(map->gameObject(), "Gate");
        gate->SetTag("TeleportGate");
        gate->transform()->SetPosition({16, 0, -16});
        tracker = QuestTracker::Make();
    }
    void TearDown() override {
        QuestUI::questUI = nullptr;
        PlayerTest::TearDown();
    }
    // Wires the quest part by hand: its player and table are set before InitComponent runs, and
    // ten frames then let the tracker settle. A second call overwrites quest, so Accept works on
    // the newest hero.
    Hero MakeQuester() {
        Hero h = MakeHero();
        quest = h.player->gameObject()->AddComponent<PlayerQuest>();
        quest->player = h.player;
        quest->npcQuestData = table;
        h.player->quest = quest;
        quest->InitComponent(true);
        Frames(10);
        return h;
    }
    void Accept(int id) { quest->AcceptQuest(ScriptableQuest::All().at(id).Get()); }

    NpcQuestData* table = nullptr;
    NpcQuest* giver = nullptr;
    eng::GameObject* gate = nullptr;
    QuestTracker tracker;
    PlayerQuest* quest = nullptr;
    int giverVisits = 0;
};

TEST_F(QuestTracking, TheWalkToTheGiverStopsWithinTwoAndOpensItsPanel) {
    Hero h = MakeQuester();
    ASSERT_TRUE(tracker.RecommendedViewShown());
    tracker.ui->OnClickTrackBtn();
    EXPECT_TRUE(tracker.TrackingGiver());
    EXPECT_TRUE(h.arrow->tracking);
    EXPECT_TRUE(h.player->usingAutoMovement);
    RunUntil([&] { return giverVisits > 0; });
    EXPECT_EQ(giverVisits, 1);
    const float d = Flat(h.player->position(), giver->transform()->position());
    EXPECT_LT(d, 2);
    // The stop distance is 2, so a correct walk ends between 1.5 and 2; a hero that walked on to
    // the giver's own position would measure close to 0.
    EXPECT_GT(d, 1.5f) << "stops at the distance, not on the giver";
    EXPECT_FALSE(tracker.TrackingGiver()) << "the buttons are back";
    EXPECT_EQ(giver->playerQuest.Get(), quest);
    // The hero now stands inside the stop distance. Thirty more frames show that the arrival fires
    // once and not again for as long as he stays there.
    Frames(30);
    EXPECT_EQ(giverVisits, 1);
}

TEST_F(QuestTracking, TheWalkToTheMonstersEndsAtTheirAreaOrAtTheGateWhenTheyLiveElsewhere) {
    struct Case {
        int questId;
        const char* to;
        float stop;
        bool buttonsBack;
    };
    // For quest 101 the hero must come to rest between 0.5 and 1 from the camp, for quest 201
    // between 0.25 and 0.5 from the gate. The last column tells whether arriving gives the track
    // button back.
    const Case cases[] = {{101, "the bandits' area", 1, true}, {201, "the gate", 0.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        Hero h = MakeQuester();
        Accept(c.questId);
        ASSERT_TRUE(tracker.QuestViewShown());
        tracker.ui->OnClickTrackEnemy();
        ASSERT_TRUE(tracker.TrackingEnemy());
        const glm::vec3 goal = c.questId == 101 ? map->GetMonsterArea("Bandit")->transform()->position()
                                                : gate->transform()->position();
        // An exact comparison: the arrow is given the target's own position, not a point moved by
        // the stop distance.
        EXPECT_EQ(h.arrow->trackTargetPosition, goal);
        RunUntil([&] { return Flat(h.player->position(), goal) < c.stop; });
        // The loop above ends on the first frame inside the stop distance. These frames let a walk
        // that does not stop run on, so the bounds below test the resting place.
        Frames(30);
        EXPECT_LT(Flat(h.player->position(), goal), c.stop);
        EXPECT_GT(Flat(h.player->position(), goal), c.stop / 2);
        EXPECT_EQ(tracker.TrackingEnemy(), !c.buttonsBack) << "only the area's arrival restores the buttons";
        // The tracker is shared by both cases but the hero is not. The old hero and the static
        // pointer to him go before the next MakeQuester, and the untrack click then resets the
        // buttons, which the gate case leaves in their tracking state.
        eng::DestroyImmediate(h.player->gameObject());
        Player::localPlayer = nullptr;
        tracker.ui->OnClickUnTrackEnemy();
    }
}

// Each cancels both walks (a second cancel changes nothing); the joystick and
// the air also lock the track buttons until the player stands still on the ground.
TEST_F(QuestTracking, TheJoystickTheAirAndAnAcceptedSkillCancelTheWalk) {
    enum class Cause { Joystick, JoystickAtDeadZone, Airborne, Skill };
    struct Case {
        const char* name;
        Cause cause;
        bool cancels, locks;
    };
    // Cancelling and locking are separate results: a skill request ends the walk but leaves the
    // buttons usable. The two joystick rows sit on either side of the limit, 0.21 cancelling and
    // exactly 0.2 not.
    const Case cases[] = {{"joystick past 0.2", Cause::Joystick, true, true},
                          {"joystick at 0.2", Cause::JoystickAtDeadZone, false, false},
                          {"off the ground", Cause::Airborne, true, true},
                          {"a skill request", Cause::Skill, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hero h = MakeQuester();
        tracker.ui->OnClickTrackBtn();
        Frames(5);
        ASSERT_TRUE(tracker.TrackingGiver());
        switch (c.cause) {
            case Cause::Joystick:
                h.input->inputDirection = {0.21f, 0};
                break;
            case Cause::JoystickAtDeadZone:
                h.input->inputDirection = {0.2f, 0};
                break;
            case Cause::Airborne:
                h.movement->grounded = false;
                break;
            case Cause::Skill:
                h.input->castSkillEvent.Invoke();
                break;
        }
        // A single frame has to be enough for the cause to take effect, since the checks follow at
        // once.
        Frame();
        EXPECT_EQ(tracker.TrackingGiver(), !c.cancels);
        EXPECT_EQ(h.arrow->tracking, !c.cancels);
        EXPECT_EQ(!tracker.ui->trackBtn->interactable(), c.locks);
        // The monsters' button locks too, although the walk that was running led to the giver.
        EXPECT_EQ(!tracker.ui->trackEnemyBtn->interactable(), c.locks);
        if (c.cancels) {
            const glm::vec3 at = h.player->position();
            // With the stick centred and the hero grounded again, any further movement could come
            // only from a walk still running. Over twenty frames he may drift less than 0.3.
            h.input->inputDirection = {0, 0};
            h.movement->grounded = true;
            Frames(20);
            EXPECT_LT(Flat(h.player->position(), at), 0.3f) << "the walk has stopped";
            tracker.ui->OnClickUnTrackBtn();
            EXPECT_FALSE(tracker.TrackingGiver());
        }
        h.input->inputDirection = {0, 0};
        h.movement->grounded = true;
        // The input is reset above for the case that did not cancel as well; the tracker needs a
        // frame to see it before the button can be usable again.
        Frame();
        EXPECT_TRUE(tracker.ui->trackBtn->interactable()) << "unlocked again";
        eng::DestroyImmediate(h.player->gameObject());
        Player::localPlayer = nullptr;
        // The dead-zone case reaches this point with its walk still shown as running, so the click
        // puts the track button back for the next case.
        tracker.ui->OnClickUnTrackBtn();
    }
}

// The walk's arrival action outlives a cancel: reaching the giver by hand
// before another walk replaces it still opens its panel.
TEST_F(QuestTracking, ACancelledWalkToTheGiverStillOpensItsPanelWhenReachedByHand) {
    Hero h = MakeQuester();
    tracker.ui->OnClickTrackBtn();
    Frames(5);
    h.input->castSkillEvent.Invoke();
    ASSERT_FALSE(tracker.TrackingGiver());
    Frames(10);
    // Rules out that the cancel itself, or the frames after it, ran the arrival action; the visit
    // counted below must come from the move.
    EXPECT_EQ(giverVisits, 0);
    // One unit from the giver is inside the stop distance of 2, so the kept action can fire with
    // no walk in progress.
    h.walk->Warp(giver->transform()->position() + glm::vec3(1, 0, 0));
    Frames(3);
    EXPECT_EQ(giverVisits, 1);
}

}  // namespace
