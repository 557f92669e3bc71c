/*
 * Checks that a fixed caption takes its text and font from the current language. The component
 * writes on its first frame and again on the frame after the language changes, and leaves the
 * label alone otherwise. The tests change the language through the fixture's dropdown and run
 * frames by hand to tell these moments apart.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/device/DeviceServices.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/StorageServices.h"
#include "game/services/LanguageManager.h"
#include "game/services/TwoLanguageFixture.h"
#include "game/ui/FixedUILoadLanguage.h"

namespace {

// A fixed label over the two-language pack.
class FixedLabel : public TwoLanguageTest {
public:
    // The object gets a label of its own even when another is passed in, because the component
    // falls back to it when tmp is null.
    FixedUILoadLanguage* MakeFixed(eng::Label* label) {
        eng::GameObject* go = eng::GameObject::Create("MusicCaption");
        eng::Label* own = go->AddComponent<eng::Label>();
        auto* fixed = go->AddComponent<FixedUILoadLanguage>();
        fixed->tmpIndex = LanguageantIndex::music;
        fixed->tmp = label != nullptr ? label : own;
        return fixed;
    }
    static std::string Family(const eng::Label* label) { return label->font ? label->font->family : ""; }
};

TEST_F(FixedLabel, WritesOnItsFirstFrameAndTheFrameAfterEachChange) {
    eng::Label* label = eng::GameObject::Create("Caption")->AddComponent<eng::Label>();
    MakeFixed(label);
    Frame();
    EXPECT_EQ(label->text(), "Music");
    EXPECT_EQ(Family(label), "Noto Sans");

    // Foreign text that survives a frame shows the component does not rewrite its label every
    // frame.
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
