/*
 * Parses the text, lays it out and answers questions about size, runs and links from that one
 * cached result. No setter marks the cache stale: the queries go through layout(), which compares
 * the cached key with the present fields and redoes the work on a mismatch. The visible count is
 * applied after layout and is not in the key, so revealing a text bit by bit needs no new layout
 * here.
 */
#include "engine/ui/Label.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextCase.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"

namespace eng {

// Must hold every setting Relayout depends on, and CacheMatches must compare the same ones; a
// field left out of either leaves a stale layout in use.
Label::Key Label::CurrentKey() const {
    const Font* f = font.Get();
    return Key{content,
               f ? f->family : std::string(),
               fontSize,
               alignment,
               wordWrap,
               richText,
               autoSize,
               upperCase,
               fontSizeMin,
               fontSizeMax,
               lineSpacing,
               rectTransform()->rect(),
               &UiSystem::Get().glyphs()};
}

void Label::Relayout(const Key& key) const {
    parsedCache = RichText::Parse(key.text, key.richText);
    // Done after parsing, so the tags are read as written, and before measuring, so the widths are
    // those of the capitals.
    if (key.upperCase) parsedCache.chars = TextCase::ToUpper(std::move(parsedCache.chars));
    GlyphSource& source = UiSystem::Get().glyphs();
    TextLayoutSettings s{key.family, key.fontSize, key.alignment, key.wordWrap, key.lineSpacing};
    // With word wrap on, height alone decides. The small slack keeps a rounding error from
    // rejecting a text that just fills the box.
    auto fits = [&](const TextLayout& l) {
        return l.height <= key.box.height + 1e-3f && (key.wordWrap || l.width <= key.box.width + 1e-3f);
    };
    if (key.autoSize) {
        // The largest whole size that fits, down to the minimum.
        int lo = static_cast<int>(key.fontSizeMin), hi = static_cast<int>(key.fontSizeMax);
        int best = lo;
        // Halves the range, taking it that a size above one that fails fails too. From 10 to 13
        // with 12 the largest that fits: 11 fits, 12 fits, 13 fails, so best is 12. If none fits,
        // the minimum stays and the text overflows.
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            s.fontSize = static_cast<float>(mid);
            if (fits(TextLayout::Build(parsedCache, s, key.box, source))) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        s.fontSize = static_cast<float>(best);
    }
    sizeUsed = s.fontSize;
    layoutCache = TextLayout::Build(parsedCache, s, key.box, source);
}

bool Label::CacheMatches() const {
    const Font* f = font.Get();
    const Key& k = cacheKey;
    // A missing font has to match the empty family that CurrentKey stores for it, or every query
    // would lay the text out again.
    return cached && k.text == content && (f ? k.family == f->family : k.family.empty()) &&
           k.fontSize == fontSize && k.alignment == alignment && k.wordWrap == wordWrap &&
           k.richText == richText && k.autoSize == autoSize && k.upperCase == upperCase &&
           k.fontSizeMin == fontSizeMin && k.fontSizeMax == fontSizeMax && k.lineSpacing == lineSpacing &&
           k.box == rectTransform()->rect() && k.source == &UiSystem::Get().glyphs();
}

// The reference is to the cache itself, so a later query made after a change overwrites what it
// shows.
const TextLayout& Label::layout() const {
    if (!CacheMatches()) {
        Key key = CurrentKey();
        Relayout(key);
        cacheKey = std::move(key);
        cached = true;
    }
    return layoutCache;
}

const ParsedText& Label::Parsed() const {
    layout();
    return parsedCache;
}

float Label::fontSizeUsed() const {
    layout();
    return sizeUsed;
}

// The limit is in 16-bit units, but the result counts characters, which is what indexes the styles
// and glyphs. With a limit of 3, characters of 1, 2 and 2 units give 2.
int Label::VisibleCharacters() const {
    const std::u32string& chars = Parsed().chars;
    int units = 0, count = 0;
    for (char32_t c : chars) {
        units += Utf8::Utf16Units(c);
        if (units > maxVisibleCharacters) break;
        ++count;
    }
    return count;
}

std::string Label::parsedText() const {
    return Utf8::Encode(Parsed().chars);
}

std::string Label::visibleText() const {
    return Utf8::Encode(
        std::u32string_view(Parsed().chars).substr(0, static_cast<size_t>(VisibleCharacters())));
}

int Label::textLength() const {
    int n = 0;
    for (char32_t c : Parsed().chars) n += Utf8::Utf16Units(c);
    return n;
}

std::vector<TextRun> Label::runs() const {
    std::vector<TextRun> out;
    out.resize(RunsInto(out));
    return out;
}

// Opens a new run wherever the style index changes between visible characters. Elements past the
// returned count are left from earlier calls and must be ignored.
size_t Label::RunsInto(std::vector<TextRun>& out) const {
    const ParsedText& p = Parsed();
    const TextLayout& l = layout();
    size_t count = 0;
    int visible = VisibleCharacters();
    // No style has this index, so the first character opens a run and out[count - 1] below is
    // valid.
    int lastStyle = -1;
    for (int i = 0; i < visible; ++i) {
        int styleIndex = p.styleOf[static_cast<size_t>(i)];
        if (styleIndex != lastStyle) {
            const TextStyle& st = p.styles[static_cast<size_t>(styleIndex)];
            if (count == out.size()) out.emplace_back();
            TextRun& run = out[count++];
            run.text.clear();
            // A tag sets the hue; the label's alpha still fades the run.
            run.color = color();
            // The alphas multiply: a tag at 0.5 on a label at 0.5 gives 0.25.
            if (st.color) run.color = glm::vec4(glm::vec3(*st.color), st.color->w * color().w);
            run.size = l.glyphs[static_cast<size_t>(i)].size;
            run.bold = st.bold;
            run.underline = st.underline;
            run.link = st.link;
            lastStyle = styleIndex;
        }
        Utf8::Append(out[count - 1].text, p.chars[static_cast<size_t>(i)]);
    }
    return count;
}

int Label::FindIntersectingLink(glm::vec2 screen, const ViewCamera* camera) const {
    glm::vec2 local;
    if (!rectTransform()->ScreenPointToLocalPoint(screen, camera, local)) return -1;
    int k = layout().CharacterAt(local);
    // Characters past the visible count are laid out too, so a hit on one must be refused here.
    if (k < 0 || k >= VisibleCharacters()) return -1;
    const ParsedText& p = Parsed();
    return p.styles[static_cast<size_t>(p.styleOf[static_cast<size_t>(k)])].link;
}

LinkInfo Label::GetLink(int index) const {
    const ParsedText& p = Parsed();
    // An index out of range gives an empty result whose own index is -1.
    if (index < 0 || index >= static_cast<int>(p.links.size())) return {};
    const TextLinkSpan& span = p.links[static_cast<size_t>(index)];
    return {span.id,
            Utf8::Encode(std::u32string_view(p.chars).substr(static_cast<size_t>(span.first),
                                                             static_cast<size_t>(span.count))),
            index};
}

float Label::PreferredSize(RectAxis axis) const {
    // With word wrap the height depends on the present width, so the width should be settled
    // before this is asked.
    if (axis == RectAxis::Vertical) return layout().height;
    // The width the text takes unwrapped.
    float size = fontSizeUsed();
    // The fontSizeUsed call above has brought cacheKey up to date, so its family can be used here.
    // Under auto size this is the size found for the present box.
    TextLayoutSettings s{cacheKey.family, size, alignment, false, lineSpacing};
    return TextLayout::Build(Parsed(), s, rectTransform()->rect(), UiSystem::Get().glyphs()).width;
}

}  // namespace eng
