// A language manager over a two-language pack (English in Noto Sans, Korean
// in Noto Sans CJK KR, each with the text id "music"), switched through the
// settings popup's dropdown (index 3 is Korean).
#pragma once

#include <memory>

#include "engine/device/DeviceServices.h"
#include "engine/storage/StorageServices.h"
#include "game/services/LanguageManager.h"
#include "support/DataFolderFixture.h"
#include "support/EngineFixture.h"

class TwoLanguageTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        // An empty folder keeps a setting saved by one test from steering the next.
        UseFreshDataFolder(TempDir() / "data");
        // Fixed device details stop the results from depending on the machine that runs the tests.
        eng::DeviceServices::SetInfo(std::make_shared<eng::FixedDeviceInfo>());
        WriteAsset("Resources/Fonts/NotoSans.json", R"({"type": "Font", "fields": {"family": "Noto Sans"}})");
        WriteAsset("Resources/Fonts/NotoSansCJKKR.json",
                   R"({"type": "Font", "fields": {"family": "Noto Sans CJK KR"}})");
        // Each language names its font by asset path without the extension, matching the two files
        // written above, so path and file must be renamed together.
        WriteAsset("Resources/LanguageData.json", R"({"type": "LanguageData", "fields": {"vesion": "1",
            "countryLanguages": {
              "en": {"countryFont": {"asset": "Resources/Fonts/NotoSans"}, "countryTmps": {"music": "Music"}},
              "kr": {"countryFont": {"asset": "Resources/Fonts/NotoSansCJKKR"}, "countryTmps": {"music": "음악"}}}}})");
        auto* popup = eng::GameObject::Create("UISettingPopup")->AddComponent<UISettingPopup>();
        dropdown = eng::GameObject::Create("LanguageDropdown")->AddComponent<eng::Dropdown>();
        popup->languageDropdown = dropdown;
        manager = eng::GameObject::Create("LanguageManager")->AddComponent<LanguageManager>();
        // SetUp runs no frame after this, so a test can still change the scene before the
        // manager's first one.
        manager->uiSetting = popup;
    }
    void TearDown() override {
        // The world is destroyed while the device info and the stores are still in place, and
        // these are cleared for the next test afterwards.
        rt.reset();
        eng::DeviceServices::SetInfo(nullptr);
        eng::StorageServices::SetSaves(nullptr);
        EngineTest::TearDown();
    }

    eng::Dropdown* dropdown = nullptr;
    LanguageManager* manager = nullptr;
};
