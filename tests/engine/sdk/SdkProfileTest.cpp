/*
 * Checks how a profile for the simulated services is read from JSON: the shipped file loads, a
 * wrong field is refused with its path, and omitted fields keep their defaults. Load and Parse
 * return a bool, fill the profile passed in and put the reason for a refusal into the error
 * string. Parse takes the file name only to put it at the front of that message.
 */
#include <gtest/gtest.h>

#include "engine/sdk/SdkProfile.h"

namespace {

TEST(SdkProfile, TheShippedProfileApplies) {
    eng::SdkProfile p;
    std::string error;
    ASSERT_TRUE(eng::SdkProfile::Load(std::string(ISLES_ASSETS_DIR) + "/sdk/desktop.json", p, error))
        << error;
    EXPECT_EQ(p.consent.rememberAnswer, true);
    EXPECT_EQ(p.threads.networkB, eng::SdkThreadMode::LockstepWorker);
}

TEST(SdkProfile, AWrongFieldIsRefusedNamingTheFileAndTheField) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each entry breaks one rule. Array elements in a path count from 0, so "logo", the second
    // refused part, is reported as refusedParts[1].
    const Case cases[] = {
        {R"({"networkB": {"fillRat": 1}})", "test.json: networkB.fillRat: is not a field of the profile"},
        {R"({"networkB": {"rewarded": {"fillRate": 1.5}}})",
         "test.json: networkB.rewarded.fillRate: expected a rate from 0 to 1"},
        {R"({"networkA": {"interstitial": {"fillRate": "all"}}})",
         "test.json: networkA.interstitial.fillRate: expected a number"},
        {R"({"threads": {"consent": "Sometimes"}})",
         "test.json: threads.consent: \"Sometimes\" is not one of FreeWorker, LockstepWorker, MainLoop, "
         "Manual"},
        {R"({"networkA": {"appOpen": {"loadLatencySeconds": [2, 1]}}})",
         "test.json: networkA.appOpen.loadLatencySeconds: the end comes before the start"},
        {R"({"networkB": {"banner": {"loadScript": [{"outcome": "Neither"}]}}})",
         "test.json: networkB.banner.loadScript[0].outcome: this network gives Fill or NoFill"},
        {R"({"networkA": {"refusedParts": ["headline", "logo"]}})",
         "test.json: networkA.refusedParts[1]: \"logo\" is not a part of a native ad"},
        {R"({"networkB": {"rewardAmount": 1.5}})",
         "test.json: networkB.rewardAmount: expected a whole number"},
        {R"({"remoteConfig": {"serverValues": {"a": 1}}})",
         "test.json: remoteConfig.serverValues.a: expected a text"},
        {R"({"seed": -2})", "test.json: seed: expected -1 (the run's seed) or 0 to 4294967295"},
        {R"([1])", "test.json: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        eng::SdkProfile p;
        // Set before parsing so that a partly applied profile would show, even in the cases that
        // never mention this field.
        p.networkB.rewardAmount = 7;
        std::string error;
        EXPECT_FALSE(eng::SdkProfile::Parse(c.text, "test.json", p, error));
        // rfind from position 0 can match only at the very start, so the table holds prefixes. The
        // [1] case pins down just the file name and leaves the rest of its message open.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        EXPECT_EQ(p.networkB.rewardAmount, 7) << "a refused profile changes nothing";
    }
}

TEST(SdkProfile, FieldsLeftOutKeepTheirDefaultsAndLatenciesTakeANumberOrAPair) {
    eng::SdkProfile p;
    std::string error;
    ASSERT_TRUE(eng::SdkProfile::Parse(
        R"({"seed": 42, "networkB": {"rewarded": {"loadLatencySeconds": 2, "loadScript": [{"outcome": "NoFill", "errorCode": 204}]},
            "interstitial": {"loadLatencySeconds": [0.5, 3]}}})",
        "test.json", p, error))
        << error;
    EXPECT_EQ(p.seed, 42);
    // A single number gives a range with equal ends, here 2 to 2, while the pair [0.5, 3] keeps
    // its own.
    EXPECT_EQ(p.networkB.rewarded.loadLatencySeconds.min, 2);
    EXPECT_EQ(p.networkB.rewarded.loadLatencySeconds.max, 2);
    EXPECT_EQ(p.networkB.interstitial.loadLatencySeconds.max, 3);
    ASSERT_EQ(p.networkB.rewarded.loadScript.size(), 1u);
    EXPECT_EQ(p.networkB.rewarded.loadScript[0].errorCode, 204);
    // The JSON gives no noFillCodes, so these are defaults, and they differ by network: 204 here,
    // 3 for the other. The scripted errorCode belongs to its own script entry.
    EXPECT_EQ(p.networkB.rewarded.noFillCodes, std::vector<int>{204});
    EXPECT_EQ(p.networkA.appOpen.noFillCodes, std::vector<int>{3});
}

}  // namespace
