// The first scene's settings popup, chat popup and stat panel measured with
// the real fonts: in each of the six languages, picked through the settings'
// own language list, every fixed text and the longest texts the code writes
// there fit their boxes with no glyph missing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/net/NetServices.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/GameApp.h"
#include "game/gameplay/GameManager.h"
#include "game/services/LanguageManager.h"
#include "game/services/RecordingHttp.h"
#include "game/services/WorldTimeAPI.h"
#include "game/ui/FixedUILoadLanguage.h"
#include "game/ui/panels/UIStatPanel.h"
#include "game/ui/popups/UIChatPopup.h"
#include "game/ui/popups/UISettingPopup.h"
#include "support/DataFolderFixture.h"
#include "support/EngineFixture.h"

namespace {

class PanelTexts : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        UseFreshDataFolder(TempDir() / "data");
        // Requests are answered with a connection error, so the boot takes its offline path and
        // the result does not depend on a network.
        eng::HttpResponse offline;
        offline.result = eng::HttpResult::ConnectionError;
        http->canned = offline;
        eng::NetServices::SetHttp(http);
        // The fonts and fallbacks the game draws with.
        eng::UiSystem::Get().SetGlyphSource(std::make_shared<eng::GlyphAtlas>());
    }
    void TearDown() override {
        eng::UiSystem::Get().SetGlyphSource(nullptr);
        // The runtime goes before the instances and services are cleared, so anything that runs
        // while its objects are destroyed still finds them. Clearing afterwards keeps the next
        // test from meeting pointers into this one.
        rt.reset();
        WorldTimeAPI::Instance = nullptr;
        GameManager::Instance = nullptr;
        eng::NetServices::SetHttp(nullptr);
        eng::StorageServices::SetSaves(nullptr);
        eng::StorageServices::SetPrefs(nullptr);
        EngineTest::TearDown();
    }

    // Searches inactive objects too, since a closed popup is still in the scene. None and several
    // both give null, so one ASSERT_NE at the caller catches a missing panel as well as a
    // duplicate.
    template <class T>
    static T* Only() {
        const std::vector<T*> found = eng::FindObjectsOfType<T>(true);
        return found.size() == 1 ? found[0] : nullptr;
    }
    // Writes the text in the language's font and tells what does not fit.
    static void ExpectFits(eng::Label* label, const std::string& text, const std::string& where) {
        label->SetText(text);
        const eng::RectTransform* box = label->gameObject()->GetComponent<eng::RectTransform>();
        // A fatal assertion returns from this helper only, so a label without a box is reported
        // and the caller goes on with the next one.
        ASSERT_NE(box, nullptr) << where;
        const glm::vec2 size = box->size();
        EXPECT_EQ(label->missingGlyphCount(), 0) << where << ": " << text;
        // A wrapping label breaks its lines at the box width and can only overflow downwards, so
        // its height is measured; a single line is measured by its width. Half a unit is allowed
        // for rounding: a box 100 wide passes a text of 100.5.
        if (label->wordWrap)
            EXPECT_LE(label->PreferredSize(eng::RectAxis::Vertical), size.y + 0.5f) << where << ": " << text;
        else
            EXPECT_LE(label->PreferredSize(eng::RectAxis::Horizontal), size.x + 0.5f)
                << where << ": " << text;
    }

    // Built with the fixture, so it exists before SetUp sets its canned answer and hands a share
    // of it to the net services.
    std::shared_ptr<RecordingHttp> http = std::make_shared<RecordingHttp>();
};

TEST_F(PanelTexts, TheSettingsChatAndStatTextsFitTheirBoxesInEveryLanguage) {
    GameApp::Boot(*rt);
    // A few frames let the objects made by the boot start before they are looked up.
    Frames(3);
    LanguageManager* language = LanguageManager::Instance();
    UISettingPopup* settings = Only<UISettingPopup>();
    UIChatPopup* chat = Only<UIChatPopup>();
    UIStatPanel* stats = Only<UIStatPanel>();
    ASSERT_NE(language, nullptr);
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(chat, nullptr);
    ASSERT_NE(stats, nullptr);
    eng::Dropdown* list = settings->languageDropdown.Get();
    ASSERT_NE(list, nullptr);
    // The loop below uses one index for both the dropdown and the code list, which only works when
    // the two are equally long.
    ASSERT_EQ(list->options.size(), LanguageManager::LanguageCodes().size())
        << "filled by the language manager";
    const GameManager* game = Only<GameManager>();
    ASSERT_NE(game, nullptr);
    // The manager must point at the very panels found in the scene; otherwise the texts measured
    // here would not be those the game opens.
    EXPECT_EQ(game->statPanel.Get(), stats->gameObject());
    EXPECT_EQ(game->settingPopup.Get(), settings);
    EXPECT_EQ(game->chatPopup.Get(), chat->gameObject());

    // Gathered once, inactive children included, because the components stay the same when the
    // language changes; only their text and font differ.
    std::vector<FixedUILoadLanguage*> fixed;
    for (eng::GameObject* panel : {settings->gameObject(), chat->gameObject(), stats->gameObject()})
        for (FixedUILoadLanguage* text : panel->GetComponentsInChildren<FixedUILoadLanguage>(true))
            fixed.push_back(text);
    // Guards against an empty pass: with no fixed texts found, the measuring loop would succeed
    // without checking anything.
    ASSERT_GT(fixed.size(), 8u);

    const std::vector<std::string>& codes = LanguageManager::LanguageCodes();
    for (size_t i = 0; i < codes.size(); ++i) {
        // Choosing through the dropdown exercises the same route as a player's choice, and the
        // assertion after it stops the test if the manager did not follow, before texts are
        // measured in the wrong language.
        list->SetValue(static_cast<int>(i));
        ASSERT_EQ(language->currentLanguage, codes[i]);
        const eng::Ref<eng::Font> font = language->GetTranslateFont();
        ASSERT_TRUE(font);
        for (FixedUILoadLanguage* text : fixed) {
            eng::Label* label = text->tmp.Get();
            // Font and text are both set by hand, so the measurement does not depend on whether a
            // closed panel has redrawn itself for the new language.
            label->font = font;
            ExpectFits(label, LanguageManager::Translate(text->tmpIndex),
                       codes[i] + " " + text->gameObject()->name());
        }
        // What the stat panel writes, at its longest.
        stats->availablePointTxt->font = font;
        // Uses the panel's own format constant, so a change to the wording around the number is
        // measured too. 999 stands for the widest point count.
        ExpectFits(stats->availablePointTxt.Get(),
                   eng::Format(UIStatPanel::kPointsFormat,
                               LanguageManager::Translate(LanguageantIndex::available_points), 999),
                   codes[i] + " points");
    }
    // These texts hold no translated words, so they are measured once after the loop, in whatever
    // font their labels have by then.
    for (eng::Label* level : {stats->defenseLevelTxt.Get(), stats->meleeLevelTxt.Get(),
                              stats->swordLevelTxt.Get(), stats->fruitLevelTxt.Get()})
        ExpectFits(level, "Lv.999 (<color=#52E225>+33</color>)", "stat level");
    ExpectFits(stats->refundVideoPriceTxt.Get(), "30s", "video price");
    ExpectFits(stats->refundGemPriceTxt.Get(), "25", "gem price");
    // The language names stand in their own scripts in every language.
    if (eng::Label* caption = list->captionText.Get())
        for (const std::string& name : LanguageManager::LanguageLabels())
            ExpectFits(caption, name, "language list");
}

}  // namespace
