/*
 * Checks how a settings singleton is filled in layers: defaults built into the type, then the
 * shipped JSON asset, then the fields named by a saved copy in the data folder. The Settings
 * fixture prepares a temporary asset and data folder, and a test that needs another asset or a
 * saved copy writes it before the first Instance() call, because that call does the loading.
 * Results are read from the public fields and from the captured log. The EnvironmentLabels tests
 * build on the same fixture to feed a BuildSettings asset to two label components.
 */
#include <gtest/gtest.h>

#include "engine/device/DeviceServices.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "game/framework/BuildSettings.h"
#include "game/framework/EnvironmentDebug.h"
#include "game/framework/EnvironmentInfo.h"
#include "game/framework/GameSettings.h"
#include "support/DataFolderFixture.h"
#include "support/EngineFixture.h"

namespace {

// Some error line names the field (whichever layer refused the value).
bool ErrorNames(const eng::LogCapture& log, const std::string& field) {
    for (const std::string& line : log.Lines(eng::LogLevel::Error))
        if (line.find(field) != std::string::npos) return true;
    return false;
}

using Orvik::GameSettings;

// The shipped asset of the test's own assets folder, and a fresh data folder.
class Settings : public EngineTest {
public:
    // The data folder is replaced for each test, so a GameSettings.json saved by one test cannot
    // become the saved copy of the next.
    void SetUp() override {
        EngineTest::SetUp();
        UseFreshDataFolder(TempDir() / "data");
        // Only one field is shipped, so other values the tests expect, such as "en" or 150, have
        // to come from the defaults in the type.
        WriteAsset("Resources/GameSettings.json",
                   R"({"type": "Orvik.GameSettings", "fields": {"inter_ad_countdown": 25}})");
    }
    // ASSERT_TRUE returns from this helper alone: a failed write marks the test as failed, but the
    // calling test still runs on.
    void SaveCopy(const std::string& text) { ASSERT_TRUE(eng::Files::WriteText("GameSettings.json", text)); }
};

TEST_F(Settings, FreshDataFolderGivesTheShippedValues) {
    GameSettings* s = GameSettings::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->inter_ad_countdown, 25);
    EXPECT_EQ(s->defaultLanguage, "en");
    EXPECT_EQ(s->multiplier_skin_group_7, 150);
    EXPECT_TRUE(log.Contains("LoadFromPersistentData: File not found "));
}

TEST_F(Settings, SavedCopyChangesOnlyTheFieldsItNames) {
    SaveCopy(R"({"defaultLanguage":"es"})");
    GameSettings* s = GameSettings::Instance();
    // One value from each layer: "es" from the saved copy, 25 from the asset and "1.0.11" from the
    // default.
    EXPECT_EQ(s->defaultLanguage, "es");
    EXPECT_EQ(s->inter_ad_countdown, 25);
    EXPECT_EQ(s->target_version, "1.0.11");
    EXPECT_TRUE(log.Contains("LoadFromPersistentData: File content: {\"defaultLanguage\":\"es\"}"));
}

TEST_F(Settings, SaveThenLoadGivesEveryFieldBack) {
    GameSettings* s = GameSettings::Instance();
    // 0.1f has no exact binary form, so it comes back equal only if enough digits are written;
    // 2.75f is exact.
    s->native_ad_capping_time = 0.1f;
    s->open_ad_active = true;
    s->multiplier_monster_heal_island_4 = 2.75f;
    s->native_ads_id = "unit-7";
    ASSERT_TRUE(s->SaveToPersistentData());
    std::string saved = *eng::Files::ReadText("GameSettings.json");

    // This object is built directly rather than through Instance(), so the changed values can
    // reach it only from the saved file. Writing it out again and comparing the whole text also
    // covers the fields not checked by name.
    GameSettings fresh;
    ASSERT_TRUE(Orvik::Utilities::JsonUtils::LoadFromPersistentData(fresh, "GameSettings.json"));
    EXPECT_EQ(eng::GeneralJson::Write(fresh), saved);
    EXPECT_EQ(fresh.multiplier_monster_heal_island_4, 2.75f);
    EXPECT_EQ(fresh.native_ad_capping_time, 0.1f);
}

TEST_F(Settings, GarbageCopyIsLoggedAndIgnoredWhole) {
    // Two well-formed fields stand before the syntax error. Neither may be applied, so the text
    // has to parse as a whole before a field is set.
    SaveCopy(R"({"defaultLanguage":"vi", "inter_ad_countdown": 9, oops)");
    GameSettings* s = GameSettings::Instance();
    EXPECT_EQ(s->defaultLanguage, "en");
    EXPECT_EQ(s->inter_ad_countdown, 25);
    EXPECT_TRUE(
        log.ContainsAt(eng::LogLevel::Error, "GameSettings: the saved copy GameSettings.json is ignored"));
}

TEST_F(Settings, ASavedCopyWithNumbersThatAreNotFiniteKeepsThoseFieldsAndLogsEach) {
    WriteAsset("Resources/GameSettings.json", R"({"type": "Orvik.GameSettings", "fields": {
        "multiplier_price_item_rare": 1.5, "multiplier_bonus_gold": "Infinity"}})");
    // 1e39 fits a double but is beyond the float maximum of about 3.4e38, so it turns infinite
    // only when narrowed. A refused field keeps what the layer below gave it: the rare price stays
    // at the shipped 1.5, while multiplier_bonus_exp, which the asset does not name, stays at its
    // default 2. The valid fields beside them still load.
    SaveCopy(R"({"multiplier_price_item_rare": "Infinity", "multiplier_bonus_exp": 1e39,
                 "multiplier_price_item_common": 3, "inter_ad_countdown": 30})");
    GameSettings* s = GameSettings::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->multiplier_price_item_rare, 1.5f);
    EXPECT_EQ(s->multiplier_bonus_exp, 2.0f);
    // A shipped value that is not finite falls back to the default.
    EXPECT_EQ(s->multiplier_bonus_gold, 2.0f);
    EXPECT_EQ(s->multiplier_price_item_common, 3.0f);
    EXPECT_EQ(s->inter_ad_countdown, 30);
    for (const char* field : {"multiplier_price_item_rare", "multiplier_bonus_exp", "multiplier_bonus_gold"})
        EXPECT_TRUE(ErrorNames(log, field)) << field;
    // One error for each refused field, two from the saved copy and one from the asset; the
    // accepted fields add none.
    EXPECT_EQ(log.Lines(eng::LogLevel::Error).size(), 3u);
}

TEST_F(Settings, EveryFieldIsSetByNameAndWrongTypesAreRefused) {
    GameSettings* s = GameSettings::Instance();
    auto fields = s->Fields();
    ASSERT_GT(fields.size(), 50u);
    EXPECT_EQ(fields[1].name, "inter_ad_countdown");
    EXPECT_EQ(fields[1].kind, eng::FieldKind::Int32);
    for (const eng::FieldInfo& f : fields) {
        eng::Json value;
        switch (f.kind) {
            case eng::FieldKind::Int32:
                value = 3;
                break;
            case eng::FieldKind::Float:
                // 0.5 is exact as a float, so the value read back below equals the double stored
                // in the JSON value.
                value = 0.5;
                break;
            case eng::FieldKind::Bool:
                value = true;
                break;
            case eng::FieldKind::Text:
                value = "x";
                break;
            default:
                // A field of another kind ends the test here, so a new kind in GameSettings needs
                // its own case in this switch.
                FAIL() << f.name;
        }
        EXPECT_TRUE(s->SetField(f.name, value)) << f.name;
        EXPECT_EQ(*eng::FieldTable::Get(*s, f.name), value) << f.name;
    }
    // Text for a number, a number for a bool and an unknown name: each call returns false and logs
    // one error. The level keeps the 3 that the loop gave it.
    EXPECT_FALSE(s->SetField("rating_app_level", "five"));
    EXPECT_FALSE(s->SetField("rating_app_active", 1));
    EXPECT_FALSE(s->SetField("no_such_key", 1));
    EXPECT_EQ(s->rating_app_level, 3);
    EXPECT_EQ(log.Lines(eng::LogLevel::Error).size(), 3u);
}

TEST_F(Settings, BuildSettingsHasNoSavedCopy) {
    WriteAsset("Resources/BuildSettings.json",
               R"({"type": "Orvik.BuildSettings", "fields": {"runtimeEnvironment": "Production"}})");
    Orvik::BuildSettings* b = Orvik::BuildSettings::Instance();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->runtimeEnvironment, Orvik::BuildSettings::RuntimeEnvironment::Production);
    EXPECT_EQ(eng::EnumName(b->runtimeEnvironment), "Production");
    // With no saved copy there is no file name to give, so asking for one throws instead of
    // returning an empty string.
    EXPECT_THROW(b->FileName(), std::logic_error);
    EXPECT_EQ(GameSettings::Instance()->FileName(), "GameSettings.json");
}

}  // namespace

namespace {

class EnvironmentLabels : public Settings {
public:
    // Call this before a component reads BuildSettings. The version code is set to 42 so that the
    // desktop test can show it is not used there: the label ends in "_b0".
    void Build(const char* environment) {
        WriteAsset("Resources/BuildSettings.json", std::string(R"({"type": "Orvik.BuildSettings", "fields": {
            "runtimeEnvironment": ")") + environment + R"(", "androidBundleVersionCode": "42"}})");
    }
    eng::Label* LabelOn(eng::GameObject* go) { return go->AddComponent<eng::Label>(); }
};

TEST_F(EnvironmentLabels, DesktopShowsBuildNumberZero) {
    Build("Development");
    auto* go = eng::GameObject::Create("info");
    // The object stays inactive until the label is assigned, because the text is written during
    // activation; no Frame() is needed before the check.
    go->SetActive(false);
    auto* info = go->AddComponent<Orvik::Utilities::EnvironmentInfo>();
    info->text = LabelOn(go);
    go->SetActive(true);
    EXPECT_EQ(info->text->text(), "v" + eng::DeviceServices::Info().AppVersion() + "_b0");
}

TEST_F(EnvironmentLabels, ProductionHidesBothLabels) {
    Build("Production");
    // Neither component is given a label, so in Production both must hide their object without
    // relying on one.
    auto* info = eng::GameObject::Create("info")->AddComponent<Orvik::Utilities::EnvironmentInfo>();
    auto* debugObject = eng::GameObject::Create("debug");
    debugObject->AddComponent<Orvik::EnvironmentDebug>();
    Frame();
    EXPECT_FALSE(info->gameObject()->activeSelf());
    EXPECT_FALSE(debugObject->activeSelf());
}

TEST_F(EnvironmentLabels, DevelopmentDebugLabelNamesPlatformVersionAndEnvironment) {
    Build("Development");
    auto* go = eng::GameObject::Create("debug");
    auto* debug = go->AddComponent<Orvik::EnvironmentDebug>();
    // The object is already active when the label is assigned, so the text has to be written in
    // the following frame and not while the component is added.
    debug->text = LabelOn(go);
    Frame();
    EXPECT_EQ(debug->text->text(), "Linux_" + eng::DeviceServices::Info().AppVersion() + "_Development");
}

}  // namespace
