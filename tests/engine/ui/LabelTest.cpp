/*
 * Checks how a label turns marked-up text into styled runs, cuts it to a visible prefix, wraps and
 * aligns it, and finds links under a screen point. Each test builds its labels through Text(),
 * which puts them at size 20, so expected widths and positions can be worked out by hand from the
 * glyph metrics. Settings are often changed after the text was set or a result was read, because a
 * later read has to reflect the new value. Two tables feed the parameterized tests, one for markup
 * and one for line breaking.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/FixedAdvanceGlyphs.h"
#include "engine/ui/Label.h"

namespace {

// With the fixed metrics a narrow glyph is half the size wide, a wide one the
// whole size, and a line is 1.25 sizes high: at size 20, 10 and 20 px, lines of 25.
class LabelTest : public UiTest {
public:
    // Adds a new node with a label on each call, so one test can hold several. The default box is
    // 400 px wide, room for 40 narrow glyphs in a line. The label belongs to its game object, and
    // the returned pointer does not own it.
    eng::Label* Text(const std::string& text, glm::vec2 size = {400, 100}, glm::vec2 pos = {0, 0}) {
        auto* label = Node("Label", pos, size)->gameObject()->AddComponent<eng::Label>();
        label->fontSize = 20;
        label->SetText(text);
        return label;
    }
};

// Splits 0xRRGGBB into bytes and divides each by 255: 0xe3f207 gives 227, 242 and 7 over 255, with
// alpha 1. Colours are mostly compared with exact equality, so the label's own parsing has to
// arrive at the same floats.
glm::vec4 Hex(int rgb) {
    return {static_cast<float>((rgb >> 16) & 255) / 255.0f, static_cast<float>((rgb >> 8) & 255) / 255.0f,
            static_cast<float>(rgb & 255) / 255.0f, 1};
}

// One markup case: the input, the text left once tags are taken out, and the runs in order. The
// run texts joined together give the shown text. The name becomes part of the test name, so it
// must be unique and purely alphanumeric.
struct RunCase {
    const char* name;
    const char* text;
    const char* shown;
    std::vector<std::pair<std::string, glm::vec4>> runs;  // text and colour
};

// GoogleTest finds this overload by argument type and prints the case name, where it would
// otherwise dump the struct's raw bytes.
void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.name;
}

class RichTextRuns : public LabelTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(RichTextRuns, MarkupBecomesStyledRunsAndEverythingElseShowsAsWritten) {
    const RunCase& c = GetParam();
    eng::Label* label = Text(c.text);
    // The colour is set after the text, so untagged runs must take the label's colour as it is
    // when they are read.
    label->SetColor({0.5f, 0.5f, 0.5f, 1});
    EXPECT_EQ(label->parsedText(), c.shown);
    auto runs = label->runs();
    // An assertion that ends the test, since the loop below indexes the expected runs by the
    // actual count.
    ASSERT_EQ(runs.size(), c.runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, c.runs[i].first) << i;
        EXPECT_EQ(runs[i].color, c.runs[i].second) << i;
    }
}

// The colour the test gives the label, and so the one expected for runs outside a colour tag.
const glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1};

// A rejected opening tag stays in the text, but its closing tag still vanishes: the malformed size
// tag before Big is shown while the closing one is not. Text next to a rejected tag joins it in a
// single run of the same style. In Nested, closing the inner colour returns to the outer red, so c
// is red again rather than grey.
INSTANTIATE_TEST_SUITE_P(
    Table, RichTextRuns,
    ::testing::Values(RunCase{"LowerHex", "<color=#e3f207>abc</color>", "abc", {{"abc", Hex(0xe3f207)}}},
                      RunCase{"UpperHexInLine",
                              "Sword <color=#EED13B>Lv5</color>",
                              "Sword Lv5",
                              {{"Sword ", kGrey}, {"Lv5", Hex(0xEED13B)}}},
                      RunCase{"Named",
                              "<color=white>a</color><color=yellow>b</color><color=red>c</color>",
                              "abc",
                              {{"a", {1, 1, 1, 1}}, {"b", {1, 1, 0, 1}}, {"c", {1, 0, 0, 1}}}},
                      RunCase{"Nested",
                              "<color=red>a<color=#00ff00>b</color>c</color>",
                              "abc",
                              {{"a", {1, 0, 0, 1}}, {"b", {0, 1, 0, 1}}, {"c", {1, 0, 0, 1}}}},
                      RunCase{"OuterBracketsAreText",
                              "<<color=#FADE3B>Sword</color>> Gold (3)",
                              "<Sword> Gold (3)",
                              {{"<", kGrey}, {"Sword", Hex(0xFADE3B)}, {"> Gold (3)", kGrey}}},
                      RunCase{"UnknownTagIsText",
                              "Got <color=#03ffe6><Axe></color> (2x)",
                              "Got <Axe> (2x)",
                              {{"Got ", kGrey}, {"<Axe>", Hex(0x03ffe6)}, {" (2x)", kGrey}}},
                      RunCase{"ColourWithABlankForItsEquals",
                              "<color #55F9FE>12m away</color>",
                              "12m away",
                              {{"12m away", Hex(0x55F9FE)}}},
                      RunCase{"SizeWithoutEqualsIsText",
                              "<size 120%>Big</size>",
                              "<size 120%>Big",
                              {{"<size 120%>Big", kGrey}}},
                      RunCase{"ColourWithABlankAndABadHexIsText",
                              "<color #55F9>x</color>",
                              "<color #55F9>x",
                              {{"<color #55F9>x", kGrey}}},
                      RunCase{"BadHexIsText",
                              "<color=#12345G>x</color>",
                              "<color=#12345G>x",
                              {{"<color=#12345G>x", kGrey}}},
                      RunCase{"UnclosedBracket", "a < b", "a < b", {{"a < b", kGrey}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LabelTest, SizeBoldUnderlineAndLinksStyleTheirRuns) {
    eng::Label* label = Text("<size=120%>Big</size> <b>b</b><u>u</u> <link=\"Policy\">terms</link>");
    auto runs = label->runs();
    // The blanks count as runs of their own because their style differs from their neighbours:
    // Big, blank, b, u, blank, terms.
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_EQ(runs[0].text, "Big");
    // 120% of the label's size 20 is 24, and the blank after the closing tag is back at 20.
    EXPECT_FLOAT_EQ(runs[0].size, 24);
    EXPECT_FLOAT_EQ(runs[1].size, 20);
    EXPECT_TRUE(runs[2].bold);
    EXPECT_TRUE(runs[3].underline);
    EXPECT_EQ(runs[5].text, "terms");
    // The link field is an index into the label's links, not the id from the tag.
    EXPECT_EQ(runs[5].link, 0);
    // Fading the label fades coloured runs too.
    label->SetText("<color=#e3f207>abc</color>");
    label->SetAlpha(0.5f);
    // The tag supplies red, green and blue, while the alpha of 0.5 comes from the label.
    EXPECT_EQ(label->runs()[0].color, glm::vec4(glm::vec3(Hex(0xe3f207)), 0.5f));
    // A plain field write, yet the next read has to parse again and give back the raw text, tags
    // included.
    label->richText = false;
    EXPECT_EQ(label->parsedText(), label->text());
}

TEST_F(LabelTest, RunsIntoAKeptListOverwriteItsFirstEntriesAndCountThem) {
    eng::Label* label = Text("<b>one</b> two <u>three</u>");
    std::vector<eng::TextRun> kept;
    // The return value is the number of valid entries. Callers must go by it and not by the list's
    // size, which can be larger.
    ASSERT_EQ(label->RunsInto(kept), 3u);
    label->SetText("<color=red>x</color>y");
    ASSERT_EQ(label->RunsInto(kept), 2u);
    EXPECT_EQ(kept.size(), 3u);  // the rest stays for the next long label
    EXPECT_EQ(kept[0].text, "x");
    EXPECT_EQ(kept[0].color, glm::vec4(1, 0, 0, 1));
    // This entry held the bold "one" before, so a reused entry must have its style reset as well
    // as its text.
    EXPECT_FALSE(kept[0].bold);
    EXPECT_EQ(kept[1].text, "y");
    EXPECT_FALSE(kept[1].underline);
}

TEST_F(LabelTest, VisibleCountShowsAPrefixWithTheTagsIntact) {
    eng::Label* label = Text("<color=#e3f207>abc</color>");
    // Only shown characters count towards the limit; if the tag's own characters did, two would
    // not get past its opening.
    label->maxVisibleCharacters = 2;
    EXPECT_EQ(label->visibleText(), "ab");
    auto runs = label->runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "ab");
    EXPECT_EQ(runs[0].color, Hex(0xe3f207));
    // Counted in 16-bit units: a character outside the basic plane takes two.
    label->SetText("a\U0001F600b");
    // The emoji is a surrogate pair, so the length is 1 + 2 + 1. The limit of 2 set earlier falls
    // in the middle of the pair, and the whole emoji is left out rather than cut in half. A limit
    // of 3 takes it in.
    EXPECT_EQ(label->textLength(), 4);
    EXPECT_EQ(label->visibleText(), "a");
    label->maxVisibleCharacters = 3;
    EXPECT_EQ(label->visibleText(), "a\U0001F600");
    label->maxVisibleCharacters = 0;
    EXPECT_EQ(label->visibleText(), "");
    EXPECT_TRUE(label->runs().empty());
}

// One line-breaking case: a text, the box width in pixels, whether wrapping is on, and the number
// of lines expected.
struct WrapCase {
    const char* name;
    const char* text;
    float width;
    bool wrap;
    int lines;
};

void PrintTo(const WrapCase& c, std::ostream* os) {
    *os << c.name;
}

class WordWrap : public LabelTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WordWrap, LinesBreakWithinTheWidth) {
    const WrapCase& c = GetParam();
    eng::Label* label = Text(c.text, {c.width, 200});
    label->wordWrap = c.wrap;
    EXPECT_EQ(label->lineCount(), c.lines);
    // Without wrapping a line may be wider than its box: the 14 glyphs of NoWrap take 140 px in a
    // box of 50.
    if (!c.wrap) return;
    for (const auto& line : label->layout().lines) EXPECT_LE(line.width, c.width);
}

// At 10 px a glyph, "aaaa bbbb" is exactly 90 wide and stays on one line, and a blank after it
// does not force a break or count in the width. Twelve letters in 50 px split 5, 5 and 2. The
// empty line between two newlines counts, giving 4. Nine Japanese glyphs of 20 px split 5 and 4 in
// 100 px without any blank. Empty text has no lines at all.
INSTANTIATE_TEST_SUITE_P(Table, WordWrap,
                         ::testing::Values(WrapCase{"FitsExactly", "aaaa bbbb", 90, true, 1},
                                           WrapCase{"BreaksAfterASpace", "aaaa bbbb cccc", 100, true, 2},
                                           WrapCase{"TrailingSpaceHangs", "aaaa bbbb ", 90, true, 1},
                                           WrapCase{"LongWordBreaksAnywhere", "abcdefghijkl", 50, true, 3},
                                           WrapCase{"NewLines", "a\nb\n\nc", 400, true, 4},
                                           WrapCase{"Japanese", "こんにちは世界です", 100, true, 2},
                                           WrapCase{"NoWrap", "aaaa bbbb cccc", 50, false, 1},
                                           WrapCase{"Empty", "", 100, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LabelTest, LinkIsFoundAtAPointOverItAndNotBesideIt) {
    // The box's top-left corner is at (440, 410); each letter is 10 px wide, lines 25 px high.
    eng::Label* label = Text("Read <link=\"Policy\">policy</link> now", {400, 100});
    Frame();
    ASSERT_EQ(label->linkCount(), 1);
    // "Read " takes 50 px, so the link spans x 490 to 550 and this point at 515 is inside it.
    // Twelve pixels below the top is about the middle of the first line.
    int hit = label->FindIntersectingLink({440 + 5 * 10 + 25, 410 - 12}, nullptr);
    EXPECT_EQ(hit, 0);
    eng::LinkInfo info = label->GetLink(hit);
    EXPECT_EQ(info.id, "Policy");
    EXPECT_EQ(info.text, "policy");
    EXPECT_EQ(info.index, 0);
    EXPECT_EQ(label->FindIntersectingLink({440 + 15, 410 - 12}, nullptr), -1);           // over "Read"
    EXPECT_EQ(label->FindIntersectingLink({440 + 5 * 10 + 25, 410 - 40}, nullptr), -1);  // below the line
    EXPECT_EQ(label->FindIntersectingLink({300, 300}, nullptr), -1);                     // off the label
    // A link not yet typed out cannot be hit.
    label->maxVisibleCharacters = 5;
    // Five characters are just "Read ", so the same point that hit the link before now finds
    // nothing.
    EXPECT_EQ(label->FindIntersectingLink({440 + 5 * 10 + 25, 410 - 12}, nullptr), -1);
}

TEST_F(LabelTest, SecondLinkOnASecondLineHasItsOwnIndex) {
    eng::Label* label = Text("<link=a>aaaa</link> <link=b>bbbb</link>", {60, 100});
    ASSERT_EQ(label->lineCount(), 2);
    // "aaaa " takes 50 of the 60 px, which sends bbbb to the second line, at x 610 to 650 and y
    // 360 to 385. The point is (625, 373).
    int hit = label->FindIntersectingLink({640 - 30 + 15, 360 + 50 - 25 - 12}, nullptr);
    EXPECT_EQ(hit, 1);
    EXPECT_EQ(label->GetLink(hit).id, "b");
    EXPECT_EQ(label->GetLink(hit).text, "bbbb");
}

TEST_F(LabelTest, AutoSizeTakesTheLargestSizeThatFits) {
    eng::Label* label = Text("abcdefghij", {100, 40});
    label->wordWrap = false;
    label->autoSize = true;
    label->fontSizeMin = 10;
    label->fontSizeMax = 40;
    // Ten narrow glyphs are 5 times the size wide, so the 100 px box allows 20; its height alone
    // would allow 32. Twenty letters are 10 times the size wide, which brings the result down to
    // the minimum of 10.
    EXPECT_FLOAT_EQ(label->fontSizeUsed(), 20);
    label->SetText("abcdefghijklmnopqrst");
    EXPECT_FLOAT_EQ(label->fontSizeUsed(), 10);
}

TEST_F(LabelTest, UpperCaseHandlesAccentedLettersAndLeavesTagsAlone) {
    eng::Label* label = Text("tiếng việt đẹp, española, straße <color=red>ơư</color>");
    label->upperCase = true;
    // The sharp s stays as it is, since its full upper case is two letters. The tag still works as
    // a colour, so only the text around it is converted.
    EXPECT_EQ(label->parsedText(), "TIẾNG VIỆT ĐẸP, ESPAÑOLA, STRAßE ƠƯ");
    EXPECT_EQ(label->runs().back().color, glm::vec4(1, 0, 0, 1));
}

TEST_F(LabelTest, JapaneseKoreanAndVietnameseLayOutWithNoMissingGlyphs) {
    for (const char* text : {"日本人の冒険", "한국어 모험", "Tiếng Việt: Đảo Sáu"}) {
        eng::Label* label = Text(text);
        EXPECT_EQ(label->missingGlyphCount(), 0) << text;
        EXPECT_EQ(label->lineCount(), 1) << text;
    }
    // A metric source that lacks a glyph is reported, not hidden.
    auto glyphs = std::make_shared<eng::FixedAdvanceGlyphs>();
    // Each entry is one code point, so the accented letter matches only in its precomposed form.
    glyphs->missing = {U'한', U'ệ'};
    // The source belongs to the shared UiSystem, so it serves the labels created below as well.
    eng::UiSystem::Get().SetGlyphSource(glyphs);
    // Occurrences are counted, not distinct characters: the missing letter stands twice in this
    // text.
    EXPECT_EQ(Text("한국어 한")->missingGlyphCount(), 2);
    EXPECT_EQ(Text("Tiếng Việt")->missingGlyphCount(), 1);
}

TEST_F(LabelTest, AlignmentPlacesLinesInTheBox) {
    eng::Label* label = Text("ab", {100, 100});
    label->alignment = eng::TextAnchor::MiddleCenter;
    const auto& l = label->layout();
    // Coordinates run from the box's centre with y upwards, so the box spans -50 to 50. The text
    // is 20 by 25: centred, it starts at -10 with its top at 12.5. At the lower right it starts at
    // 50 - 20 = 30, with its top at -50 + 25 = -25.
    EXPECT_FLOAT_EQ(l.glyphs[0].x, -10);
    EXPECT_FLOAT_EQ(l.lines[0].top, 12.5f);
    label->alignment = eng::TextAnchor::LowerRight;
    EXPECT_FLOAT_EQ(label->layout().glyphs[0].x, 30);
    EXPECT_FLOAT_EQ(label->layout().lines[0].top, -25);
}

TEST_F(LabelTest, FitterSizesTheBoxToTheWrappedTextByTheNextFrame) {
    eng::Label* label = Text("aaaa bbbb cccc dddd", {100, 10});
    label->gameObject()->AddComponent<eng::ContentSizeFitter>()->verticalFit = eng::FitMode::PreferredSize;
    // One frame has to do for both wrapping and fitting. Two words fit in each 100 px line, so
    // four words make 2 lines of 25, and a fifth word adds a third line.
    Frame();
    EXPECT_EQ(label->lineCount(), 2);
    EXPECT_FLOAT_EQ(label->rectTransform()->rect().height, 50);
    label->SetText("aaaa bbbb cccc dddd eeee");
    Frame();
    EXPECT_FLOAT_EQ(label->rectTransform()->rect().height, 75);
}

}  // namespace
