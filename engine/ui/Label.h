// A text widget with the game's markup (see RichText): font, colour,
// alignment, word wrap, auto size, capitals, and a count of visible
// characters that never shows half a tag. Line count, the runs of shown
// text and link hit tests come from glyph metrics, so they are right with no
// renderer; the layout is redone whenever the text, settings or box change.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutItem.h"
#include "engine/ui/TextLayout.h"

namespace eng {

struct TextRun {
    std::string text;
    glm::vec4 color{1};  // the tag's colour with the label's alpha, or the label's colour
    float size = 0;
    bool bold = false;
    bool underline = false;
    int link = -1;
};

struct LinkInfo {
    std::string id;
    std::string text;
    int index = -1;
};

class Label : public Graphic, public LayoutItem {
    ENG_TYPE(Label, Graphic)
public:
    template <class V>
    void Visit(V& v) {
        Graphic::Visit(v);
        v("text", content);
        v("font", font);
        v("fontSize", fontSize);
        v("alignment", alignment);
        v("wordWrap", wordWrap);
        v("richText", richText);
        v("autoSize", autoSize);
        v("fontSizeMin", fontSizeMin);
        v("fontSizeMax", fontSizeMax);
        v("upperCase", upperCase);
        v("maxVisibleCharacters", maxVisibleCharacters);
        v("lineSpacing", lineSpacing);
    }
    void AddLayoutKey(UiKey& key) override { Visit(key); }

    const std::string& text() const { return content; }
    void SetText(std::string t) { content = std::move(t); }

    // After layout: lines, the size used (auto size), glyphs the font lacks.
    int lineCount() const { return static_cast<int>(layout().lines.size()); }
    float fontSizeUsed() const;
    int missingGlyphCount() const { return layout().missingGlyphs; }
    // The shown text without markup, and the part of it visible now.
    std::string parsedText() const;
    std::string visibleText() const;
    // The visible text in runs of one style each, in order.
    std::vector<TextRun> runs() const;
    // The same into a kept list whose first elements it overwrites (their strings keep their
    // room); returns how many runs there are. The list never shrinks.
    size_t RunsInto(std::vector<TextRun>& out) const;
    // Visible length in 16-bit units, markup not counted.
    int textLength() const;

    // Index of the link under a screen point, or -1.
    int FindIntersectingLink(glm::vec2 screen, const ViewCamera* camera) const;
    int linkCount() const { return static_cast<int>(Parsed().links.size()); }
    LinkInfo GetLink(int index) const;

    float PreferredSize(RectAxis axis) const override;
    const TextLayout& layout() const;
    const ParsedText& parsed() const { return Parsed(); }

    Ref<Font> font;
    float fontSize = 24;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = true;
    bool richText = true;
    bool autoSize = false;
    float fontSizeMin = 10;
    float fontSizeMax = 72;
    bool upperCase = false;
    // In 16-bit units of shown text.
    int maxVisibleCharacters = 99999;
    float lineSpacing = 1;

private:
    struct Key {
        std::string text;
        std::string family;
        float fontSize;
        TextAnchor alignment;
        bool wordWrap, richText, autoSize, upperCase;
        float fontSizeMin, fontSizeMax, lineSpacing;
        Rect box;
        const GlyphSource* source;
        bool operator==(const Key&) const = default;
    };
    Key CurrentKey() const;
    // Whether the cached layout still matches, without copying the text.
    bool CacheMatches() const;
    const ParsedText& Parsed() const;
    void Relayout(const Key& key) const;
    // Shown characters within the visible count.
    int VisibleCharacters() const;

    std::string content;
    mutable bool cached = false;
    mutable Key cacheKey{};
    mutable ParsedText parsedCache;
    mutable TextLayout layoutCache;
    mutable float sizeUsed = 0;
};

}  // namespace eng
