// Real glyph metrics from the installed fonts: families are found through
// fontconfig by name ("Noto Sans", "Noto Sans CJK JP"), faces are read with
// FreeType and kept open. Set on the UI with UiSystem::SetGlyphSource.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/ui/GlyphSource.h"

namespace eng {

class FreeTypeGlyphs final : public GlyphSource {
public:
    FreeTypeGlyphs();
    ~FreeTypeGlyphs() override;
    FreeTypeGlyphs(const FreeTypeGlyphs&) = delete;
    FreeTypeGlyphs& operator=(const FreeTypeGlyphs&) = delete;

    GlyphMetrics Glyph(const std::string& family, char32_t codePoint, float pixelSize, bool bold) override;
    LineMetrics Line(const std::string& family, float pixelSize) override;

    // The font file fontconfig picks for a family; empty when it finds none.
    static std::string FindFontFile(const std::string& family, bool bold, int* faceIndex = nullptr);

private:
    struct Face;
    Face* FaceFor(const std::string& family, bool bold);

    struct Library;
    std::unique_ptr<Library> library;
    std::map<std::string, std::unique_ptr<Face>> faces;  // by family and weight
};

}  // namespace eng
