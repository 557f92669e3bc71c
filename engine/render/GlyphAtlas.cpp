#include "engine/render/GlyphAtlas.h"

#include <ft2build.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "engine/core/Log.h"
#include "engine/ui/FreeTypeGlyphs.h"

namespace eng {

namespace {

constexpr const char* kDefaultFamily = "Noto Sans";
// Where a glyph the label's family lacks is looked for next, in order.
constexpr const char* kFallbackFamilies[] = {"Noto Sans", "Noto Sans CJK JP"};
// Empty texels around each bitmap, so filtering never reads a neighbour.
constexpr int kPadding = 1;
constexpr int kWhiteBlock = 4;
// Layout asks for any size; keys hold sizes below this.
constexpr int kMaxMetricSize = 65535;

uint64_t KeyOf(int familyId, char32_t codePoint, int pixelSize, bool bold) {
    return (static_cast<uint64_t>(familyId) << 38) | (static_cast<uint64_t>(bold) << 37) |
           (static_cast<uint64_t>(pixelSize) << 21) | static_cast<uint64_t>(codePoint & 0x1FFFFF);
}

int WholeSize(float pixelSize) {
    return std::clamp(static_cast<int>(std::lround(pixelSize)), 1, kMaxMetricSize);
}

}  // namespace

struct GlyphAtlas::Fonts {
    struct Face {
        FT_Face face = nullptr;
        bool emboldened = false;  // no bold file: thicken the regular outlines
        int sizeSet = 0;          // setting a size runs the font's hinting program: only on change
    };
    FT_Library ft = nullptr;
    std::map<std::pair<int, bool>, Face> faces;

    ~Fonts() {
        for (auto& [key, f] : faces)
            if (f.face) FT_Done_Face(f.face);
        if (ft) FT_Done_FreeType(ft);
    }

    Face& FaceFor(int familyId, const std::string& family, bool bold) {
        auto [it, added] = faces.try_emplace({familyId, bold});
        if (!added) return it->second;
        Face& f = it->second;
        int index = 0;
        std::string file = ft ? FreeTypeGlyphs::FindFontFile(family, bold, &index) : std::string();
        if (file.empty()) {
            // Said once per family, not again for its other weight; the fallbacks draw instead.
            if (faces.find({familyId, !bold}) == faces.end()) Log::Error("Font not found: " + family);
        } else if (FT_New_Face(ft, file.c_str(), index, &f.face) != 0) {
            Log::Error("Font cannot be read: " + file);
            f.face = nullptr;
        } else {
            f.emboldened = bold && (f.face->style_flags & FT_STYLE_FLAG_BOLD) == 0;
        }
        return f;
    }

    static bool SetSize(Face& f, int pixelSize) {
        if (f.sizeSet == pixelSize) return true;
        if (FT_Set_Pixel_Sizes(f.face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
        f.sizeSet = pixelSize;
        return true;
    }
};

struct GlyphAtlas::Found {
    Fonts::Face* face = nullptr;
    FT_UInt index = 0;
};

GlyphAtlas::GlyphAtlas(int pageSize) : pageEdge(std::max(pageSize, 16)), fonts(std::make_unique<Fonts>()) {
    if (FT_Init_FreeType(&fonts->ft) != 0) {
        Log::Error("FreeType could not start; labels draw no text");
        fonts->ft = nullptr;
    }
}

GlyphAtlas::~GlyphAtlas() = default;

int GlyphAtlas::FamilyId(const std::string& family) {
    const std::string& name = family.empty() ? std::string(kDefaultFamily) : family;
    if (auto it = familyIds.find(name); it != familyIds.end()) return it->second;
    int id = static_cast<int>(families.size());
    families.push_back(name);
    familyIds.emplace(name, id);
    return id;
}

GlyphAtlas::Found GlyphAtlas::Find(int familyId, char32_t codePoint, int pixelSize, bool bold) {
    int chain[1 + std::size(kFallbackFamilies)];
    int n = 0;
    chain[n++] = familyId;
    for (const char* fallback : kFallbackFamilies)
        if (int id = FamilyId(fallback); std::find(chain, chain + n, id) == chain + n) chain[n++] = id;
    for (int i = 0; i < n; ++i) {
        Fonts::Face& f = fonts->FaceFor(chain[i], families[static_cast<size_t>(chain[i])], bold);
        if (f.face == nullptr) continue;
        FT_UInt index = FT_Get_Char_Index(f.face, codePoint);
        if (index != 0 && Fonts::SetSize(f, pixelSize)) return {&f, index};
    }
    return {};
}

const AtlasGlyph& GlyphAtlas::Bitmap(const std::string& family, char32_t codePoint, int pixelSize,
                                     bool bold) {
    int size = std::clamp(pixelSize, 1, kMaxPixelSize);
    int id = FamilyId(family);
    uint64_t key = KeyOf(id, codePoint, size, bold);
    if (auto it = glyphs.find(key); it != glyphs.end()) return it->second;
    return glyphs.emplace(key, Rasterise(id, codePoint, size, bold)).first->second;
}

GlyphMetrics GlyphAtlas::Glyph(const std::string& family, char32_t codePoint, float pixelSize, bool bold) {
    int size = WholeSize(pixelSize);
    int id = FamilyId(family);
    uint64_t key = KeyOf(id, codePoint, size, bold);
    auto it = advances.find(key);
    if (it == advances.end()) {
        GlyphMetrics m{static_cast<float>(size) * 0.5f, false};
        Found found = Find(id, codePoint, size, bold);
        if (found.face && FT_Load_Glyph(found.face->face, found.index, FT_LOAD_DEFAULT) == 0) {
            float advance = static_cast<float>(found.face->face->glyph->advance.x) / 64.0f;
            // Thickened outlines are that much wider.
            if (found.face->emboldened) advance += static_cast<float>(size) / 32.0f;
            m = {advance, true};
        }
        it = advances.emplace(key, m).first;
    }
    // Measured at a whole size; scaled to the exact size asked.
    return {it->second.advance * pixelSize / static_cast<float>(size), it->second.present};
}

LineMetrics GlyphAtlas::Line(const std::string& family, float pixelSize) {
    int size = WholeSize(pixelSize);
    int id = FamilyId(family);
    uint64_t key = (static_cast<uint64_t>(id) << 32) | static_cast<uint64_t>(size);
    auto it = lines.find(key);
    if (it == lines.end()) {
        LineMetrics m{static_cast<float>(size) * 0.8f, static_cast<float>(size) * 0.2f,
                      static_cast<float>(size) * 1.2f};
        // The family's own face, or the first fallback that loads.
        if (Found found = Find(id, U'A', size, false); found.face) {
            const FT_Size_Metrics& s = found.face->face->size->metrics;
            m = {static_cast<float>(s.ascender) / 64.0f, -static_cast<float>(s.descender) / 64.0f,
                 static_cast<float>(s.height) / 64.0f};
        }
        it = lines.emplace(key, m).first;
    }
    float k = pixelSize / static_cast<float>(size);
    return {it->second.ascent * k, it->second.descent * k, it->second.lineHeight * k};
}

AtlasGlyph GlyphAtlas::Rasterise(int familyId, char32_t codePoint, int pixelSize, bool bold) {
    AtlasGlyph out;
    Found found = Find(familyId, codePoint, pixelSize, bold);
    if (found.face == nullptr || FT_Load_Glyph(found.face->face, found.index, FT_LOAD_DEFAULT) != 0)
        return out;
    FT_GlyphSlot slot = found.face->face->glyph;
    if (found.face->emboldened && slot->format == FT_GLYPH_FORMAT_OUTLINE)
        FT_Outline_Embolden(&slot->outline, static_cast<FT_Pos>(pixelSize) * 2);  // 1/32 em, in 26.6
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return out;
    const FT_Bitmap& bm = slot->bitmap;
    out.present = true;
    out.left = static_cast<float>(slot->bitmap_left);
    out.top = static_cast<float>(slot->bitmap_top);
    out.width = static_cast<float>(bm.width);
    out.height = static_cast<float>(bm.rows);
    // A space has no pixels: nothing to place.
    if (bm.width == 0 || bm.rows == 0) return out;
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) {
        out.present = false;
        return out;
    }
    int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    int pageIndex = 0, x = 0, y = 0;
    if (!Place(w, h, pageIndex, x, y)) {
        char name[16];
        std::snprintf(name, sizeof(name), "U+%04X", static_cast<unsigned>(codePoint));
        Log::Error(std::string("Glyph ") + name + " of " + families[static_cast<size_t>(familyId)] + " at " +
                   std::to_string(pixelSize) + " px does not fit an atlas page");
        out.present = false;
        return out;
    }
    Page& p = pages[static_cast<size_t>(pageIndex)];
    for (int row = 0; row < h; ++row) {
        const uint8_t* src = bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch;
        std::copy(src, src + w, p.pixels.begin() + static_cast<ptrdiff_t>(y + row) * p.size + x);
    }
    ++p.version;
    out.page = pageIndex;
    float edge = static_cast<float>(p.size);
    out.uvMin = {static_cast<float>(x) / edge, static_cast<float>(y) / edge};
    out.uvMax = {static_cast<float>(x + w) / edge, static_cast<float>(y + h) / edge};
    return out;
}

bool GlyphAtlas::Place(int w, int h, int& pageIndex, int& x, int& y) {
    int pw = w + kPadding, ph = h + kPadding;
    // What a fresh page can take, below its solid block.
    if (pw + kPadding > pageEdge || ph + kWhiteBlock + 2 * kPadding > pageEdge) return false;
    auto fits = [&](Page& p) {
        if (p.penX + pw > p.size) {  // next row
            p.penY += p.rowHeight;
            p.penX = kPadding;
            p.rowHeight = 0;
        }
        return p.penY + ph <= p.size;
    };
    if (pages.empty() || !fits(pages.back())) {
        AddPage();
        if (!fits(pages.back())) return false;
    }
    Page& p = pages.back();
    pageIndex = static_cast<int>(pages.size()) - 1;
    x = p.penX;
    y = p.penY;
    p.penX += pw;
    p.rowHeight = std::max(p.rowHeight, ph);
    return true;
}

void GlyphAtlas::AddPage() {
    Page fresh;
    fresh.size = pageEdge;
    fresh.pixels.assign(static_cast<size_t>(pageEdge) * pageEdge, 0);
    for (int row = 0; row < kWhiteBlock; ++row)
        std::fill_n(fresh.pixels.begin() + static_cast<ptrdiff_t>(row) * pageEdge, kWhiteBlock, uint8_t{255});
    fresh.penX = kWhiteBlock + kPadding;
    fresh.penY = kPadding;
    fresh.rowHeight = kWhiteBlock + kPadding;
    fresh.version = 1;
    pages.push_back(std::move(fresh));
}

int GlyphAtlas::EnsurePage() {
    if (pages.empty()) AddPage();
    return 0;
}

glm::vec2 GlyphAtlas::whiteUv() const {
    // The middle of the block: filtering there reads only solid texels.
    float at = static_cast<float>(kWhiteBlock) * 0.5f / static_cast<float>(pageEdge);
    return {at, at};
}

}  // namespace eng
