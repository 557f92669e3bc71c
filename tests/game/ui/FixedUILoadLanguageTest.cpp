#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/device/DeviceServices.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/StorageServices.h"
#include "game/services/LanguageManager.h"
#include "game/ui/FixedUILoadLanguage.h"
#include "support/DataFolderFixture.h"
#include "support/EngineFixture.h"

namespace {

// A language manager over a two-language pack and one fixed label.
class FixedLabel : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        UseFreshDataFolder(TempDir() / "data");
        auto device = std::make_shared<eng::FixedDeviceInfo>();
        eng::DeviceServices::SetInfo(device);
        WriteAsset("Resources/Fonts/NotoSans.json", R"({"type": "Font", "fields": {"family": "Noto Sans"}})");
        WriteAsset("Resources/Fonts/NotoSansCJKKR.json",
                   R"({"type": "Font", "fields": {"family": "Noto Sans CJK KR"}})");
        WriteAsset("Resources/LanguageData.json", R"({"type": "LanguageData", "fields": {"vesion": "1",
            "countryLanguages": {
              "en": {"countryFont": {"asset": "Resources/Fonts/NotoSans"}, "countryTmps": {"music": "Music"}},
              "kr": {"countryFont": {"asset": "Resources/Fonts/NotoSansCJKKR"}, "countryTmps": {"music": "음악"}}}}})");

        auto* popup = eng::GameObject::Create("UISettingPopup")->AddComponent<UISettingPopup>();
        dropdown = eng::GameObject::Create("LanguageDropdown")->AddComponent<eng::Dropdown>();
        popup->languageDropdown = dropdown;
        manager = eng::GameObject::Create("LanguageManager")->AddComponent<LanguageManager>();
        manager->uiSetting = popup;
    }
    void TearDown() override {
        rt.reset();
        eng::DeviceServices::SetInfo(nullptr);
        eng::StorageServices::SetSaves(nullptr);
        EngineTest::TearDown();
    }

    FixedUILoadLanguage* MakeFixed(eng::Label* label) {
        eng::GameObject* go = eng::GameObject::Create("MusicCaption");
        eng::Label* own = go->AddComponent<eng::Label>();
        auto* fixed = go->AddComponent<FixedUILoadLanguage>();
        fixed->tmpIndex = LanguageantIndex::music;
        fixed->tmp = label != nullptr ? label : own;
        return fixed;
    }
    static std::string Family(const eng::Label* label) { return label->font ? label->font->family : ""; }

    eng::Dropdown* dropdown = nullptr;
    LanguageManager* manager = nullptr;
};

TEST_F(FixedLabel, WritesOnItsFirstFrameAndTheFrameAfterEachChange) {
    eng::Label* label = eng::GameObject::Create("Caption")->AddComponent<eng::Label>();
    MakeFixed(label);
    Frame();
    EXPECT_EQ(label->text(), "Music");
    EXPECT_EQ(Family(label), "Noto Sans");

    label->SetText("overwritten");
    Frame();
    EXPECT_EQ(label->text(), "overwritten");

    dropdown->SetValue(3);
    EXPECT_EQ(label->text(), "overwritten");
    Frame();
    EXPECT_EQ(label->text(), "음악");
    EXPECT_EQ(Family(label), "Noto Sans CJK KR");
}

TEST_F(FixedLabel, WithoutALabelWarnsAndUsesItsOwn) {
    FixedUILoadLanguage* fixed = MakeFixed(nullptr);
    fixed->tmp = nullptr;
    Frame();
    EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Warning,
                               "MusicCaption: FixedUILoadLanguage has no label set, using its own"));
    EXPECT_EQ(fixed->gameObject()->GetComponent<eng::Label>()->text(), "Music");
}

}  // namespace
