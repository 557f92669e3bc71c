/*
 * Resolves a family and weight to a font file through fontconfig, opens it as a FreeType face and
 * caches it, so later metric queries only size that face and read its numbers. A failed lookup is
 * cached too, as an entry with a null face: it is logged once and then answered with estimates
 * based on the pixel size. Queries change the size and loaded glyph of the shared faces, so they
 * must not overlap on one instance.
 */
#include "engine/ui/FreeTypeGlyphs.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/Log.h"

namespace eng {

struct FreeTypeGlyphs::Library {
    FT_Library ft = nullptr;
};

struct FreeTypeGlyphs::Face {
    FT_Face face = nullptr;
    float sizeSet = -1;
};

FreeTypeGlyphs::FreeTypeGlyphs() : library(std::make_unique<Library>()) {
    if (FT_Init_FreeType(&library->ft) != 0) {
        Log::Error("FreeType could not start; labels fall back to missing glyphs");
        library->ft = nullptr;
    }
}

FreeTypeGlyphs::~FreeTypeGlyphs() {
    // Faces go before the library, because FT_Done_FreeType destroys any face still open and would
    // leave the stored pointers dangling.
    for (auto& [key, f] : faces)
        if (f->face) FT_Done_Face(f->face);
    faces.clear();
    if (library->ft) FT_Done_FreeType(library->ft);
}

std::string FreeTypeGlyphs::FindFontFile(const std::string& family, bool bold, int* faceIndex) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) return {};
    std::string file;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
        FcChar8* matchedFamily = nullptr;
        FcChar8* path = nullptr;
        // fontconfig always answers with something; only take a font of the family asked for.
        if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
            FcStrCmpIgnoreCase(matchedFamily, reinterpret_cast<const FcChar8*>(family.c_str())) == 0 &&
            FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
            // The path belongs to the match pattern, so it is copied before FcPatternDestroy
            // releases it.
            file = reinterpret_cast<const char*>(path);
            // One file can hold several faces, as font collections do; the index says which to
            // open and stays 0 if the pattern has none.
            int index = 0;
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            if (faceIndex) *faceIndex = index;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return file;
}

FreeTypeGlyphs::Face* FreeTypeGlyphs::FaceFor(const std::string& family, bool bold) {
    std::string key = family + (bold ? "|bold" : "|regular");
    if (auto it = faces.find(key); it != faces.end()) return it->second.get();
    auto face = std::make_unique<Face>();
    int index = 0;
    std::string file = FindFontFile(family, bold, &index);
    if (file.empty() || library->ft == nullptr) {
        Log::Error("Font not found: " + family);
    } else if (FT_New_Face(library->ft, file.c_str(), index, &face->face) != 0) {
        Log::Error("Font cannot be read: " + file);
        face->face = nullptr;
    }
    // Taken before the move empties the unique_ptr. The map then owns the face, and the pointer
    // stays valid until the destructor, since entries are never replaced.
    Face* raw = face.get();
    faces.emplace(key, std::move(face));
    return raw;
}

namespace {
bool SetSize(FT_Face face, float pixelSize, float& sizeSet) {
    if (sizeSet == pixelSize) return true;
    // Rounds to the nearest whole pixel, at least 1: 13.4 gives 13, 13.5 gives 14 and 0.3 gives 1.
    FT_UInt px = static_cast<FT_UInt>(pixelSize < 1 ? 1 : pixelSize + 0.5f);
    if (FT_Set_Pixel_Sizes(face, 0, px) != 0) return false;
    // Keeps the size asked for, not the rounded one, and only after success, so a failed size is
    // tried again next time.
    sizeSet = pixelSize;
    return true;
}
}  // namespace

GlyphMetrics FreeTypeGlyphs::Glyph(const std::string& family, char32_t codePoint, float pixelSize,
                                   bool bold) {
    Face* f = FaceFor(family, bold);
    if (f->face == nullptr) return {pixelSize * 0.5f, false};
    FT_UInt index = FT_Get_Char_Index(f->face, codePoint);
    // FreeType returns index 0 for a character the font lacks; it is reported as not present, with
    // half the size as its advance.
    if (index == 0) return {pixelSize * 0.5f, false};
    if (!SetSize(f->face, pixelSize, f->sizeSet) || FT_Load_Glyph(f->face, index, FT_LOAD_DEFAULT) != 0)
        return {pixelSize * 0.5f, false};
    // Glyphs are loaded at whole pixel sizes; scale the advance to the exact size asked.
    float loaded = static_cast<float>(f->face->size->metrics.y_ppem);
    // Advances come in 64ths of a pixel. At size 13.5 the face is loaded at 14, so a raw 448 is 7
    // pixels and scales to 6.75.
    float advance = static_cast<float>(f->face->glyph->advance.x) / 64.0f;
    return {loaded > 0 ? advance * pixelSize / loaded : advance, true};
}

LineMetrics FreeTypeGlyphs::Line(const std::string& family, float pixelSize) {
    Face* f = FaceFor(family, false);
    if (f->face == nullptr || !SetSize(f->face, pixelSize, f->sizeSet))
        return {pixelSize * 0.8f, pixelSize * 0.2f, pixelSize * 1.2f};
    const FT_Size_Metrics& m = f->face->size->metrics;
    float loaded = static_cast<float>(m.y_ppem);
    float k = loaded > 0 ? pixelSize / loaded : 1.0f;
    // FreeType's descender is negative below the baseline; negating it gives a positive descent,
    // like the estimate above.
    return {static_cast<float>(m.ascender) / 64.0f * k, -static_cast<float>(m.descender) / 64.0f * k,
            static_cast<float>(m.height) / 64.0f * k};
}

}  // namespace eng
