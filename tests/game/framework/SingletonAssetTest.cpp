/*
 * Follows a singleton asset from absent to loaded: Instance() gives null while its JSON file is
 * missing, looks again on a later call, and then hands back the same object.
 */
#include <gtest/gtest.h>

#include "game/framework/SingletonAsset.h"
#include "support/EngineFixture.h"

namespace {

class TuningProbe : public Orvik::Utilities::SingletonAsset<TuningProbe> {
    ENG_TYPE(TuningProbe, Orvik::Utilities::SingletonAsset<TuningProbe>)
public:
    int inter_ad_countdown = 20;
    template <class V>
    void Visit(V& v) {
        SingletonAsset::Visit(v);
        v("inter_ad_countdown", inter_ad_countdown);
    }
};

class SingletonAssets : public EngineTest {};

TEST_F(SingletonAssets, MissingAssetGivesNullUntilItExists) {
    // This null must not be remembered, or the call after the file is written would still fail.
    EXPECT_EQ(TuningProbe::Instance(), nullptr);
    WriteAsset("Resources/TuningProbe.json",
               R"({"type": "TuningProbe", "fields": {"inter_ad_countdown": 7}})");
    TuningProbe* t = TuningProbe::Instance();
    ASSERT_NE(t, nullptr);
    // 7 comes from the file and differs from the default of 20, so the field was really read.
    EXPECT_EQ(t->inter_ad_countdown, 7);
    EXPECT_EQ(TuningProbe::Instance(), t);
    EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Info, "SingletonAsset: TuningProbe created"));
}

TEST_F(SingletonAssets, FileNameOfATypeWithoutOneIsAnError) {
    WriteAsset("Resources/TuningProbe.json", R"({"type": "TuningProbe"})");
    EXPECT_THROW(TuningProbe::Instance()->FileName(), std::logic_error);
}

}  // namespace
