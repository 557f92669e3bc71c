/*
 * Plays small JSON animation clips on a three-part model and checks the pose, the events and the
 * errors reported at load. The fixture writes the rig, clips and controller as assets, builds the
 * transforms, then hands the avatar and the controller to the animator, so each test starts at
 * time 0 of the looping swing. Tests step 1/64 s frames and compare the transforms with values
 * worked out from the keys. Events reach the listener component by name and collect in one list at
 * file scope, which the fixture empties before each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

namespace {

using ::testing::ElementsAre;

// Lives at file scope because the listener is created by the engine and has no way back to the
// fixture; an entry reads "left@16", the event's string and the frame it arrived in.
std::vector<std::string> heard;

class StepListener : public eng::Behaviour {
    ENG_TYPE(StepListener, eng::Behaviour)
public:
    // Registers the method under the name the clip's events give in "function"; a name that
    // differs here would leave the event without a handler.
    static void Operations(eng::OpTable<StepListener>& ops) { ops("FootDown", &StepListener::FootDown); }
    void FootDown(const std::string& foot) {
        heard.push_back(foot + "@" + std::to_string(eng::Time::frameCount()));
    }
};

// Maps each part name used by the tracks to its path below the animator's object, so the hierarchy
// built in SetUp must match these paths.
constexpr const char* kAvatar = R"({"type": "Avatar", "fields": {"bones": {
  "Hips": "Hips", "Arm": "Hips/Arm", "Leg": "Hips/Leg"}}})";

// The arm swings 90 degrees about z in the first half second (linear), then
// eases back; the hips rise and fall; the leg grows to 1.5 and stays.
constexpr const char* kSwing = R"({"type": "AnimationClip", "fields": {
  "length": 1, "loop": true, "avatar": {"asset": "anim/Rig"},
  "tracks": [
    {"part": "Arm", "property": "Rotation", "keys": [
      {"time": 0, "value": [0, 0, 0], "easing": "Linear"},
      {"time": 0.5, "value": [0, 0, 90], "easing": "InQuad"},
      {"time": 1, "value": [0, 0, 0]}]},
    {"part": "Hips", "property": "Position", "keys": [
      {"time": 0, "value": [0, 0, 0], "easing": "Linear"},
      {"time": 0.5, "value": [0, 0.5, 0], "easing": "Linear"},
      {"time": 1, "value": [0, 0, 0]}]},
    {"part": "Leg", "property": "Scale", "keys": [
      {"time": 0.25, "value": [1, 1, 1], "easing": "Linear"},
      {"time": 0.75, "value": [1, 1.5, 1]}]}],
  "events": [{"time": 0.75, "function": "FootDown", "stringParameter": "right"},
             {"time": 0.25, "function": "FootDown", "stringParameter": "left"}]}})";

// Two equal keys hold the arm at -60 degrees for the whole clip. Hips and leg have no track here,
// so blending into this clip must bring them back to rest.
constexpr const char* kPose = R"({"type": "AnimationClip", "fields": {
  "length": 0.5, "loop": false, "avatar": {"asset": "anim/Rig"},
  "tracks": [{"part": "Arm", "property": "Rotation", "keys": [
    {"time": 0, "value": [0, 0, -60]}, {"time": 0.5, "value": [0, 0, -60]}]}]}})";

// The Pose state claims length 9 and looping while its clip says 0.5 and no loop, which shows
// whose values win. The first transition has no "from" and is taken out of Swing; the second has
// duration 0, so it must not blend.
constexpr const char* kController = R"({"type": "AnimatorController", "fields": {
  "parameters": [{"name": "Pose", "type": "Trigger"}, {"name": "Back", "type": "Trigger"}],
  "layers": [{"defaultState": "Swing",
    "states": [{"name": "Swing", "clip": {"asset": "anim/Swing"}},
               {"name": "Pose", "clip": {"asset": "anim/Pose"}, "length": 9, "loop": true}],
    "transitions": [
      {"to": "Pose", "duration": 0.25, "conditions": [{"parameter": "Pose"}]},
      {"from": "Pose", "to": "Swing", "duration": 0, "conditions": [{"parameter": "Back"}]}]}]}})";

class AnimationClipTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        heard.clear();
        // The assets go in before anything loads them: both clips refer to the rig, and the
        // controller refers to both clips.
        WriteAsset("anim/Rig.json", kAvatar);
        WriteAsset("anim/Swing.json", kSwing);
        WriteAsset("anim/Pose.json", kPose);
        WriteAsset("anim/Fighter.json", kController);
        model = eng::GameObject::Create("Model");
        hips = Part("Hips", model->transform(), {0, 1, 0});
        arm = Part("Arm", hips, {0.5f, 0.4f, 0});
        leg = Part("Leg", hips, {0.2f, -0.5f, 0});
        // A rest turn about another axis than the track's shows whether the track is added to the
        // rest pose or replaces it. With a rest of zero both would give the same result.
        arm->SetLocalRotation(eng::QuatFromEuler({0, 30, 0}));
        animator = model->AddComponent<eng::Animator>();
        animator->SetAvatar(eng::Resources::LoadAsset<eng::Avatar>("anim/Rig"));
        animator->SetRuntimeAnimatorController(
            eng::Resources::LoadAsset<eng::AnimatorController>("anim/Fighter"));
    }
    static eng::Transform* Part(const char* name, eng::Transform* parent, glm::vec3 at) {
        auto* t = eng::GameObject::Create(name)->transform();
        t->SetParent(parent, false);
        t->SetLocalPosition(at);
        return t;
    }
    // The angle in degrees between the arm's rotation and its rest turned by `z` about z.
    float ArmOffFrom(float z) const {
        // The track's turn stands on the right of the product, so it acts in the arm's own rested
        // frame; swapped, it would turn about the parent's z.
        glm::quat want = eng::QuatFromEuler({0, 30, 0}) * eng::QuatFromEuler({0, 0, z});
        // A quaternion and its negative are the same rotation, hence the absolute value. For arms
        // 90 degrees apart the dot is cos 45 = 0.707, and twice its arc cosine gives 90 again.
        float d = std::abs(glm::dot(arm->localRotation(), want));
        // Rounding can lift the dot slightly above 1, where acos returns NaN and the comparison
        // would fail for a perfect match.
        return glm::degrees(2 * std::acos(std::min(1.0f, d)));
    }

    eng::GameObject* model = nullptr;
    eng::Transform* hips = nullptr;
    eng::Transform* arm = nullptr;
    eng::Transform* leg = nullptr;
    eng::Animator* animator = nullptr;
};

// The expected values follow from the keys: at 32 frames (0.5 s) the leg is half way between its
// keys at 0.25 s and 0.75 s, so its scale is 1.25. Before its first key, at 0.25 s of the second
// loop, it is back at 1.
TEST_F(AnimationClipTest, Clip_TracksMoveTurnAndScalePartsFromTheirRestPoseWithEachKeysEasing) {
    struct Case {
        int frames;       // 64 per second
        float armZ;       // degrees
        float hipsY;      // rest 1
        float legScaleY;  // rest 1
    };
    // 0.75 s: InQuad from 90 back to 0 at half way gives 90 - 90 * 0.25.
    const Case cases[] = {{16, 45.0f, 1.25f, 1.0f},
                          {32, 90.0f, 1.5f, 1.25f},
                          {48, 67.5f, 1.25f, 1.5f},
                          {80, 45.0f, 1.25f, 1.0f}};  // looped: 1.25 s plays as 0.25 s
    int done = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        // The cases hold total frame counts, so only the difference is run: 16, 16, 16 and then
        // 32.
        Frames(c.frames - done);
        done = c.frames;
        EXPECT_LT(ArmOffFrom(c.armZ), 0.05f);
        EXPECT_NEAR(hips->localPosition().y, c.hipsY, 1e-4f);
        EXPECT_NEAR(hips->localPosition().x, 0, 1e-6f);
        EXPECT_NEAR(leg->localScale().y, c.legScaleY, 1e-4f);
        EXPECT_NEAR(leg->localPosition().y, -0.5f, 1e-6f) << "an untracked property keeps its rest";
    }
    eng::AnimatorStateInfo info = animator->GetCurrentStateInfo(0);
    EXPECT_FLOAT_EQ(info.length, 1);
    EXPECT_TRUE(info.loop);
}

// Two loops of the one-second clip. The clip lists its 0.75 s event first, yet the events arrive
// in order of time, and the second loop repeats them 64 frames later.
TEST_F(AnimationClipTest, Clip_EventsFireAtTheirTimesEveryLoopToTheAnimatorsObject) {
    model->AddComponent<StepListener>();
    Frames(128);
    // Frame n ends at n/64 s: 0.25 s is reached in frame 16, 0.75 s in frame 48.
    EXPECT_THAT(heard, ElementsAre("left@16", "right@48", "left@80", "right@112"));
}

// The blend starts from the pose the swing had at the trigger, and that pose stands still
// meanwhile. Half way the hips are at 1.125, the middle of 1.25 and 1; a swing that ran on would
// have raised them to 1.375 by then.
TEST_F(AnimationClipTest, Transition_BlendsThePoseOverItsDurationAndAZeroDurationSnaps) {
    Frames(16);  // arm at 45, hips at 1.25
    animator->SetTrigger("Pose");
    eng::AnimatorStateInfo info = animator->GetCurrentStateInfo(0);
    EXPECT_TRUE(info.IsName("Pose"));
    EXPECT_FLOAT_EQ(info.length, 0.5f) << "the clip's length, not the state's";
    EXPECT_FALSE(info.loop);
    Frame();
    // One frame is 1/16 of the blend, where smoothstep gives about 0.011 of the 105 degrees, or
    // 1.2. A linear blend would already be 6.6 degrees away and break the bound.
    EXPECT_LT(ArmOffFrom(45), 2.0f) << "one frame into the blend the arm has barely left";
    Frames(7);  // 0.125 s: half way, smoothstep 0.5
    EXPECT_LT(ArmOffFrom((45 - 60.0f) / 2), 0.1f);
    EXPECT_NEAR(hips->localPosition().y, 1.125f, 1e-4f) << "back to rest, half way there";
    Frames(8);
    EXPECT_LT(ArmOffFrom(-60), 0.05f);
    Frames(64);
    EXPECT_LT(ArmOffFrom(-60), 0.05f) << "a clip that does not loop holds its last key";
    EXPECT_NEAR(hips->localPosition().y, 1, 1e-5f);

    animator->SetTrigger("Back");
    Frame();
    // The swing restarts from 0 and climbs 90 degrees in 32 frames, so one frame gives 2.8
    // degrees.
    EXPECT_LT(ArmOffFrom(90.0f / 32), 0.05f) << "no blend: one frame of the swing";
}

// One bad key drops its whole track, not just the key, while the clip itself still loads with what
// is left. Messages number tracks and events by their place in the file, so earlier drops don't
// shift them.
TEST_F(AnimationClipTest, Clip_LoadDropsAndReportsUnknownPartsKeysOutOfOrderAndNamelessEvents) {
    WriteAsset("anim/Broken.json", R"({"type": "AnimationClip", "fields": {
      "length": 1, "avatar": {"asset": "anim/Rig"},
      "tracks": [
        {"part": "Tail", "property": "Rotation", "keys": [{"time": 0, "value": [0, 0, 10]}]},
        {"part": "Arm", "property": "Position", "keys": [
          {"time": 0, "value": [0, 1, 0]}, {"time": 0.6, "value": [0, 2, 0]}, {"time": 0.4, "value": [0, 3, 0]}]},
        {"part": "Leg", "property": "Scale", "keys": [{"time": 0, "value": [2, 2, 2]}]}],
      "events": [{"time": 0.5, "function": ""}, {"time": 0.7, "function": "FootDown"}]}})");
    auto* clip = eng::Resources::LoadAsset<eng::AnimationClip>("anim/Broken");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(
        log.Lines(eng::LogLevel::Error),
        (std::vector<std::string>{
            "anim/Broken: track 0 (\"Tail\" Rotation): unknown part",
            "anim/Broken: track 1 (\"Arm\" Position): key 2 at 0.400000 s comes before the key ahead of it",
            "anim/Broken: event 0 at 0.500000 s has no name"}));
    ASSERT_EQ(clip->tracks.size(), 1u);
    EXPECT_EQ(clip->tracks[0].part, "Leg");
    ASSERT_EQ(clip->events.size(), 1u);
    EXPECT_EQ(clip->events[0].function, "FootDown");
}

// A track repeats another only if part and property both match, so the arm's Position track stays
// beside its Rotation. An event exactly at the clip's length, 0.5 s, still counts as inside.
TEST_F(AnimationClipTest, Clip_LoadDropsRepeatedTracksAndEventsOutsideTheClipAndReportsAnEmptyClip) {
    WriteAsset("anim/Twice.json", R"({"type": "AnimationClip", "fields": {
      "length": 0.5, "avatar": {"asset": "anim/Rig"},
      "tracks": [
        {"part": "Arm", "property": "Rotation", "keys": [{"time": 0, "value": [0, 0, 10]}]},
        {"part": "Arm", "property": "Position", "keys": [{"time": 0, "value": [0, 1, 0]}]},
        {"part": "Arm", "property": "Rotation", "keys": [{"time": 0, "value": [0, 0, 90]}]},
        {"part": "Leg", "property": "Scale", "keys": [{"time": -1, "value": [2, 2, 2]}]}],
      "events": [{"time": -1, "function": "Early"}, {"time": 0.9, "function": "Late"},
                 {"time": 0.5, "function": "AtTheEnd"}]}})");
    WriteAsset("anim/Empty.json", R"({"type": "AnimationClip", "fields": {}})");
    auto* clip = eng::Resources::LoadAsset<eng::AnimationClip>("anim/Twice");
    ASSERT_NE(clip, nullptr);
    ASSERT_NE(eng::Resources::LoadAsset<eng::AnimationClip>("anim/Empty"), nullptr);
    EXPECT_EQ(
        log.Lines(eng::LogLevel::Error),
        (std::vector<std::string>{
            "anim/Twice: track 2 (\"Arm\" Rotation): repeats track 0; it is dropped",
            "anim/Twice: track 3 (\"Leg\" Scale): key 0 at -1.000000 s is before the clip's start; the "
            "track is dropped",
            "anim/Twice: event 0 (\"Early\") at -1.000000 s is outside the clip's 0.500000 s; it is dropped",
            "anim/Twice: event 1 (\"Late\") at 0.900000 s is outside the clip's 0.500000 s; it is dropped",
            "anim/Empty: the clip has no tracks and no events"}));
    ASSERT_EQ(clip->tracks.size(), 2u);
    // The first of the repeated tracks wins: its value is 10, the dropped one's 90.
    EXPECT_EQ(clip->tracks[0].keys[0].value, glm::vec3(0, 0, 10));
    ASSERT_EQ(clip->events.size(), 1u);
    EXPECT_EQ(clip->events[0].function, "AtTheEnd");
}

}  // namespace
