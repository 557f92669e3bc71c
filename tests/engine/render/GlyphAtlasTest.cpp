/*
 * Draws glyphs into a GlyphAtlas and checks what lands in the page pixels, how entries are cached,
 * when another page opens, and what answers a request the family cannot serve itself. Bitmap is
 * the call that puts coverage in a page, while Glyph and Line supply metrics, which are compared
 * with FreeTypeGlyphs as the reference. Each test builds its own atlas, so page numbers and glyph
 * counts start afresh. References returned by Bitmap are kept while more glyphs are added, so an
 * entry must keep its address as the atlas grows.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/ui/FreeTypeGlyphs.h"
#include "engine/ui/Utf8.h"

namespace {

// Sum of the coverage a glyph put in its page.
int Ink(const eng::GlyphAtlas& atlas, const eng::AtlasGlyph& g) {
    const auto& page = atlas.page(g.page);
    // uvMin is a fraction of the page side, so multiplying by page.size gives a pixel position.
    // Adding 0.5 before the truncating cast rounds to the nearest one: a product of 36.9999
    // becomes 37, not 36.
    int x0 = static_cast<int>(g.uvMin.x * static_cast<float>(page.size) + 0.5f);
    int y0 = static_cast<int>(g.uvMin.y * static_cast<float>(page.size) + 0.5f);
    int sum = 0;
    for (int y = y0; y < y0 + static_cast<int>(g.height); ++y)
        for (int x = x0; x < x0 + static_cast<int>(g.width); ++x)
            sum += page.pixels[static_cast<size_t>(y * page.size + x)];
    return sum;
}

TEST(GlyphAtlas, EveryLetterOfTheSixLanguagesRasterisesWithInk) {
    struct Case {
        const char* language;
        const char* family;
        const char* text;
    };
    const Case cases[] = {
        {"English", "Noto Sans", "Daily reward: Gold"},
        {"Spanish", "Noto Sans", "¡Recompensa diaria! Añadir"},
        {"Portuguese", "Noto Sans", "Recompensa diária: ação, coração"},
        {"Vietnamese", "Noto Sans", "Phần thưởng hằng ngày: Đảo Sáu ữ ỵ"},
        {"Japanese", "Noto Sans CJK JP", "毎日の報酬、島へ行こう・カタカナ"},
        {"Korean", "Noto Sans CJK KR", "일일 보상, 섬으로 가자"},
    };
    eng::LogCapture log;
    eng::GlyphAtlas atlas;
    for (const Case& c : cases) {
        for (char32_t cp : eng::Utf8::Decode(c.text)) {
            // A space has no outline to cover pixels, so the ink check below could not pass for
            // it.
            if (cp == ' ') continue;
            const eng::AtlasGlyph& g = atlas.Bitmap(c.family, cp, 28, false);
            ASSERT_TRUE(g.present) << c.language << " U+" << std::hex << static_cast<uint32_t>(cp);
            EXPECT_GT(g.width, 0) << c.language;
            EXPECT_GT(Ink(atlas, g), 0) << c.language << " U+" << std::hex << static_cast<uint32_t>(cp);
        }
    }
    // The capture was set up before the atlas, so an error logged while a font loads counts here
    // too.
    EXPECT_TRUE(log.Lines(eng::LogLevel::Error).empty());
}

TEST(GlyphAtlas, SameKeyIsReusedAndEachPartOfTheKeyMakesItsOwnGlyph) {
    eng::GlyphAtlas atlas;
    const eng::AtlasGlyph& a = atlas.Bitmap("Noto Sans", 'A', 24, false);
    // Read after the first glyph is in, so an equal number after the repeated request shows that a
    // cache hit leaves the page untouched.
    uint64_t version = atlas.page(0).version;
    EXPECT_EQ(&atlas.Bitmap("Noto Sans", 'A', 24, false), &a);
    EXPECT_EQ(atlas.page(0).version, version);  // nothing new to upload
    EXPECT_EQ(atlas.glyphCount(), 1);

    // Each of these three calls changes one part of the key: size, then weight, then family. With
    // the first glyph that makes 4 entries.
    const eng::AtlasGlyph& bigger = atlas.Bitmap("Noto Sans", 'A', 48, false);
    const eng::AtlasGlyph& bold = atlas.Bitmap("Noto Sans", 'A', 24, true);
    atlas.Bitmap("Noto Sans CJK JP", 'A', 24, false);
    EXPECT_EQ(atlas.glyphCount(), 4);
    EXPECT_GT(bigger.height, a.height);
    // Bold is thicker: more ink at the same size.
    EXPECT_GT(Ink(atlas, bold), Ink(atlas, a));
    // An empty family draws in the default one.
    EXPECT_EQ(&atlas.Bitmap("", 'A', 24, false), &a);
}

TEST(GlyphAtlas, FullPageOpensANewOneAndEarlierGlyphsStay) {
    eng::GlyphAtlas atlas(128);
    const eng::AtlasGlyph& first = atlas.Bitmap("Noto Sans", 'W', 40, false);
    // Summed before the alphabet is added; the same sum afterwards shows that no later glyph was
    // written over this one.
    int firstInk = Ink(atlas, first);
    for (char32_t c = 'A'; c <= 'Z'; ++c) atlas.Bitmap("Noto Sans", c, 40, false);
    ASSERT_GT(atlas.pageCount(), 1);
    // 'Z' was the last new glyph of the loop, so this request finds it cached, and it must sit on
    // the newest page.
    const eng::AtlasGlyph& last = atlas.Bitmap("Noto Sans", 'Z', 40, false);
    EXPECT_EQ(last.page, atlas.pageCount() - 1);
    EXPECT_EQ(first.page, 0);
    EXPECT_EQ(Ink(atlas, first), firstInk);
    for (int p = 0; p < atlas.pageCount(); ++p) EXPECT_GT(atlas.page(p).version, 0u);
}

TEST(GlyphAtlas, GlyphsMissingFromTheFamilyComeFromTheFallbacks) {
    struct Case {
        const char* family;
        char32_t codePoint;
        int pageSize;
        bool drawn;         // a bitmap
        bool measured;      // metrics
        const char* error;  // empty: none logged
    };
    const Case cases[] = {
        {"Noto Sans", U'日', 1024, true, true, ""},  // from the CJK font
        {"Noto Sans CJK JP", U'한', 1024, true, true, ""},
        {"No Such Family 12345", 'A', 1024, true, true, "Font not found: No Such Family 12345"},
        {"Noto Sans", 0xE000, 1024, false, false, ""},  // private use: in no font
        {"Noto Sans", 'W', 32, false, true, "Glyph U+0057 of Noto Sans at 100 px does not fit an atlas page"},
    };
    for (const Case& c : cases) {
        eng::LogCapture log;
        eng::GlyphAtlas atlas(c.pageSize);
        // Both calls use the same key but answer apart: a 'W' at 100 px is too large for a
        // 32-pixel page, so it has no bitmap, yet it can still be measured.
        EXPECT_EQ(atlas.Bitmap(c.family, c.codePoint, 100, false).present, c.drawn) << c.family;
        EXPECT_EQ(atlas.Glyph(c.family, c.codePoint, 100, false).present, c.measured) << c.family;
        auto errors = log.Lines(eng::LogLevel::Error);
        if (*c.error) {
            // The glyph was asked for twice, so a count of exactly one means the error is not
            // repeated with each request.
            EXPECT_EQ(std::count(errors.begin(), errors.end(), c.error), 1) << c.family;
        } else {
            EXPECT_TRUE(errors.empty()) << c.family;
        }
    }
}

TEST(GlyphAtlas, MeasuresAsFreeTypeGlyphsDoesForTheFamiliesItHas) {
    struct Case {
        const char* family;
        char32_t codePoint;
        float size;
    };
    eng::GlyphAtlas atlas;
    eng::FreeTypeGlyphs reference;
    for (const Case& c : {Case{"Noto Sans", 'W', 24}, Case{"Noto Sans", U'ữ', 23.5f},
                          Case{"Noto Sans CJK JP", U'島', 31}, Case{"Noto Sans CJK KR", U'섬', 18}}) {
        EXPECT_NEAR(atlas.Glyph(c.family, c.codePoint, c.size, false).advance,
                    reference.Glyph(c.family, c.codePoint, c.size, false).advance, 1e-3f)
            << c.family;
        EXPECT_NEAR(atlas.Line(c.family, c.size).lineHeight, reference.Line(c.family, c.size).lineHeight,
                    1e-3f);
        EXPECT_NEAR(atlas.Line(c.family, c.size).ascent, reference.Line(c.family, c.size).ascent, 1e-3f);
    }
    // A wide glyph drawn from the fallback measures a full em, not the stand-in half.
    EXPECT_GT(atlas.Glyph("Noto Sans", U'日', 32, false).advance, 30);
}

TEST(GlyphAtlas, PagesKeepASolidBlockForUntexturedQuads) {
    eng::GlyphAtlas atlas(256);
    // No glyph has been asked for here, so this call is what guarantees a page 0 to read from.
    EXPECT_EQ(atlas.EnsurePage(), 0);
    const auto& page = atlas.page(0);
    glm::vec2 uv = atlas.whiteUv();
    int x = static_cast<int>(uv.x * 256), y = static_cast<int>(uv.y * 256);
    // Linear filtering at a pixel corner blends the four pixels that meet there. If the uv lands
    // on x = 2, those are columns 1 and 2, and the rows work the same way, so all four must be
    // solid.
    for (int dy = -1; dy <= 0; ++dy)
        for (int dx = -1; dx <= 0; ++dx)
            EXPECT_EQ(page.pixels[static_cast<size_t>((y + dy) * 256 + x + dx)], 255);
}

}  // namespace
