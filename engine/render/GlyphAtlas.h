// The fonts labels are drawn in: glyph bitmaps rasterised with FreeType
// from the families fontconfig finds (the look-up of FreeTypeGlyphs), packed
// in rows into square single-channel pages, a new page opened when one is
// full. It is also the glyph source labels lay out with while the GL pass
// draws, so what is measured is what is drawn: a glyph missing from the
// label's family comes from "Noto Sans", then from "Noto Sans CJK JP" (which
// holds kana, kanji and Hangul). UiBatcher asks for bitmaps while it builds
// the frame; GlUiPass uploads the pages whose version moved.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/GlyphSource.h"

namespace eng {

struct AtlasGlyph {
    bool present = false;  // false: no font has it; nothing to draw
    int page = 0;
    glm::vec2 uvMin{0}, uvMax{0};  // v = 0 at the page's first row
    // Bitmap in pixels at the size rasterised: left of the pen, top above the baseline.
    float left = 0, top = 0, width = 0, height = 0;
};

class GlyphAtlas final : public GlyphSource {
public:
    static constexpr int kDefaultPageSize = 1024;
    // Sizes above this are drawn scaled up from it; keeps one glyph from filling a page.
    static constexpr int kMaxPixelSize = 160;

    explicit GlyphAtlas(int pageSize = kDefaultPageSize);
    ~GlyphAtlas() override;
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    struct Page {
        int size = 0;
        std::vector<uint8_t> pixels;  // size * size coverage bytes, first row at v = 0
        uint64_t version = 0;         // bumped whenever pixels change
        int penX = 0, penY = 0, rowHeight = 0;
    };

    // The bitmap of `codePoint` in `family` at a whole pixel size (clamped to
    // 1..kMaxPixelSize), rasterised on first use. An empty family means "Noto Sans".
    const AtlasGlyph& Bitmap(const std::string& family, char32_t codePoint, int pixelSize, bool bold);

    // Metrics for layout, from the same fonts and fallbacks as the bitmaps.
    GlyphMetrics Glyph(const std::string& family, char32_t codePoint, float pixelSize, bool bold) override;
    LineMetrics Line(const std::string& family, float pixelSize) override;

    // Every page keeps a small solid block: untextured quads sample it, so
    // they batch with the text of the same page.
    glm::vec2 whiteUv() const;
    // The first page, made when there is none yet.
    int EnsurePage();

    int pageCount() const { return static_cast<int>(pages.size()); }
    const Page& page(int index) const { return pages[static_cast<size_t>(index)]; }
    int pageSize() const { return pageEdge; }
    int glyphCount() const { return static_cast<int>(glyphs.size()); }

private:
    struct Fonts;
    struct Found;
    int FamilyId(const std::string& family);
    // The first face of the family's fallback chain that has the code point, sized to `pixelSize`.
    Found Find(int familyId, char32_t codePoint, int pixelSize, bool bold);
    AtlasGlyph Rasterise(int familyId, char32_t codePoint, int pixelSize, bool bold);
    // Room for a w x h bitmap; false when it cannot fit even on a fresh page.
    bool Place(int w, int h, int& pageIndex, int& x, int& y);
    void AddPage();

    int pageEdge;
    std::unique_ptr<Fonts> fonts;
    std::vector<std::string> families;
    std::unordered_map<std::string, int> familyIds;
    std::unordered_map<uint64_t, AtlasGlyph> glyphs;
    std::unordered_map<uint64_t, GlyphMetrics> advances;  // at whole pixel sizes
    std::unordered_map<uint64_t, LineMetrics> lines;      // at whole pixel sizes
    std::vector<Page> pages;
};

}  // namespace eng
