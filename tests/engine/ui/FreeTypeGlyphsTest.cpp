/*
 * Lays out labels with real installed fonts to check that text in several languages finds its
 * glyphs. The fixture swaps in the FreeType glyph source, and Text builds a label from a font
 * asset that it writes first. The fonts must be installed on the machine, or these tests fail.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Resources.h"
#include "engine/ui/Font.h"
#include "engine/ui/FreeTypeGlyphs.h"
#include "engine/ui/Label.h"

namespace {

// Labels laid out with the installed Noto fonts, as the game shows them.
class RealFonts : public UiTest {
public:
    void SetUp() override {
        // The base set-up must come first: the glyph source is handed to the UI system it
        // prepares.
        UiTest::SetUp();
        eng::UiSystem::Get().SetGlyphSource(std::make_shared<eng::FreeTypeGlyphs>());
    }
    eng::Label* Text(const std::string& family, const std::string& text) {
        std::string path = "Fonts/" + family;
        // For "Noto Sans" this writes {"type": "Font", "fields": {"family": "Noto Sans"}}. The
        // name goes in unescaped, so it must not contain a quote or backslash.
        WriteAsset("Resources/" + path + ".json",
                   R"({"type": "Font", "fields": {"family": ")" + family + R"("}})");
        auto* label = Node("Label", {0, 0}, {600, 100})->gameObject()->AddComponent<eng::Label>();
        // Load takes the path without "Resources/" and ".json", so the file has to be written
        // before.
        label->font = eng::Resources::Load<eng::Font>(path);
        label->fontSize = 32;
        label->SetText(text);
        return label;
    }
};

TEST_F(RealFonts, EachLanguageLaysOutInItsFontWithNoMissingGlyphs) {
    struct Case {
        const char* family;
        const char* text;
    };
    for (const Case& c : {Case{"Noto Sans CJK JP", "日本人の冒険、島へ行こう"},
                          Case{"Noto Sans CJK KR", "한국어 모험, 섬으로"},
                          Case{"Noto Sans", "Tiếng Việt: Đảo Sáu, phần thưởng"},
                          Case{"Noto Sans", "Española: ¡Recompensa diaria!"}}) {
        eng::Label* label = Text(c.family, c.text);
        EXPECT_EQ(label->missingGlyphCount(), 0) << c.text;
        // Each text must fit the 600 wide box at size 32 without wrapping.
        EXPECT_EQ(label->lineCount(), 1) << c.text;
        // Glyphs piled up at one place would pass the other checks; the last must lie to the right
        // of the first.
        EXPECT_GT(label->layout().glyphs.back().x, label->layout().glyphs.front().x) << c.text;
    }
    EXPECT_TRUE(log.Lines(eng::LogLevel::Error).empty());
}

TEST_F(RealFonts, AFontWithoutTheScriptReportsItsMissingGlyphs) {
    // Noto Sans has no glyphs for these two characters, and each one is counted rather than taken
    // from another font.
    EXPECT_EQ(Text("Noto Sans", "日本")->missingGlyphCount(), 2);
}

TEST_F(RealFonts, UnknownFamilyIsNotSwappedForAnotherFont) {
    EXPECT_TRUE(eng::FreeTypeGlyphs::FindFontFile("No Such Family 12345", false).empty());
    // The counterpart: a family that is installed does give a path, so the empty result above
    // means "not found".
    EXPECT_FALSE(eng::FreeTypeGlyphs::FindFontFile("Noto Sans CJK JP", false).empty());
}

}  // namespace
