/*
 * Tests the checker of language packs, first on packs built in memory and then on the shipped
 * file. A complete pack is generated from the game's language codes and text ids, and each broken
 * case edits its own copy and states the full list of fault lines it expects. The last two tests
 * load the shipped pack through the runtime and check its fonts, down to a glyph for each visible
 * character.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/ui/FreeTypeGlyphs.h"
#include "engine/ui/RichText.h"
#include "game/GameApp.h"
#include "game/data/LanguageData.h"
#include "game/data/LanguageDataCheck.h"
#include "game/data/LanguageantIndex.h"

namespace {

// Every id in every language; two texts carry placeholders and tags.
eng::Json MakeGoodPack() {
    eng::Json languages = eng::Json::object();
    for (const std::string& code : GameLanguageCodes()) {
        eng::Json tmps = eng::Json::object();
        // Each text is its id followed by the language code, such as "music es", so none is empty.
        for (LanguageantIndex id : eng::EnumValues<LanguageantIndex>())
            tmps[eng::EnumName(id)] = eng::EnumName(id) + " " + code;
        // These replace two generated texts. The first has {0} inside a tag and the second has a
        // format on {1}, which gives the broken cases both forms to damage.
        tmps["item_rarity_format"] = "<color={0}>{1}</color> " + code;
        tmps["mastery_level_up_noti"] = "<b>{0}</b> <size=120%>Lv.{1:D2}</size> " + code;
        languages[code] = {{"countryFont", {{"asset", "Resources/Fonts/NotoSans"}}}, {"countryTmps", tmps}};
    }
    return {{"type", "LanguageData"}, {"fields", {{"vesion", "1.0.0"}, {"countryLanguages", languages}}}};
}

eng::Json GoodPack() {
    // Built on the first call only. Returning a copy lets a test break its pack without affecting
    // the next one.
    static const eng::Json pack = MakeGoodPack();
    return pack;
}

// The reference leads into the caller's pack, so edits through it change what is checked, and it
// must not outlive that pack.
eng::Json& Tmps(eng::Json& pack, const std::string& code) {
    return pack["fields"]["countryLanguages"][code]["countryTmps"];
}

std::vector<std::string> Faults(const eng::Json& pack) {
    std::vector<std::string> lines;
    // The name passed here is the prefix of the expected lines. Comparing rendered lines covers
    // file, language, id and wording in one step.
    for (const LanguagePackFault& f : LanguageDataCheck::CheckPack(pack, "pack.json"))
        lines.push_back(f.ToString());
    return lines;
}

TEST(LanguageDataCheck, CompletePackHasNoFault) {
    EXPECT_EQ(Faults(GoodPack()), std::vector<std::string>{});
    // The inner fields are also accepted on their own, without the "type" wrapper.
    eng::Json bare = GoodPack()["fields"];
    EXPECT_EQ(Faults(bare), std::vector<std::string>{});
}

struct BrokenPack {
    // Also becomes the test's suffix through the name generator at the end of the list, so it must
    // be unique and hold only characters GoogleTest allows in a test name.
    const char* name;
    std::function<void(eng::Json&)> breakIt;
    // The complete list in order, not a selection.
    std::vector<std::string> faults;
    // GoogleTest finds this friend by argument-dependent lookup and prints the case's name for the
    // parameter.
    friend void PrintTo(const BrokenPack& c, std::ostream* os) { *os << c.name; }
};

class BrokenPacks : public ::testing::TestWithParam<BrokenPack> {};

TEST_P(BrokenPacks, EachFaultNamesFileLanguageAndId) {
    eng::Json pack = GoodPack();
    GetParam().breakIt(pack);
    // Whole lists are compared, so one break may not bring further faults with it: a missing
    // language gives one line, not one for each of its texts.
    EXPECT_EQ(Faults(pack), GetParam().faults);
}

// Each case makes one change. In DroppedPlaceholder the {0} inside the color tag still counts as a
// placeholder and the tags still match, so only {1} is reported as lost. DroppedClosingTag keeps
// both placeholders and fails on tags alone. Tags appear sorted in the messages, which puts
// </color> before <color={0}> whatever their order in the text.
INSTANTIATE_TEST_SUITE_P(
    LanguageDataCheck, BrokenPacks,
    ::testing::Values(
        BrokenPack{"MissingId",
                   [](eng::Json& p) { Tmps(p, "es").erase("loading"); },
                   {"pack.json: es: loading: missing"}},
        BrokenPack{"UnknownId",
                   [](eng::Json& p) { Tmps(p, "kr")["lodaing"] = "x"; },
                   {"pack.json: kr: lodaing: unknown text id"}},
        BrokenPack{"EmptyText",
                   [](eng::Json& p) { Tmps(p, "vn")["music"] = " "; },
                   {"pack.json: vn: music: empty text"}},
        BrokenPack{"NotAText",
                   [](eng::Json& p) { Tmps(p, "pt")["music"] = 3; },
                   {"pack.json: pt: music: not a text"}},
        BrokenPack{"DroppedPlaceholder",
                   [](eng::Json& p) { Tmps(p, "jp")["item_rarity_format"] = "<color={0}>レア</color>"; },
                   {"pack.json: jp: item_rarity_format: placeholders {0} differ from English {0} {1}"}},
        BrokenPack{
            "ChangedFormatOfAPlaceholder",
            [](eng::Json& p) { Tmps(p, "es")["mastery_level_up_noti"] = "<b>{0}</b> <size=120%>{1}</size>"; },
            {"pack.json: es: mastery_level_up_noti: placeholders {0} {1} differ from English {0} {1:D2}"}},
        BrokenPack{
            "DroppedClosingTag",
            [](eng::Json& p) { Tmps(p, "pt")["item_rarity_format"] = "<color={0}>{1} raro"; },
            {"pack.json: pt: item_rarity_format: tags <color={0}> differ from English </color> <color={0}>"}},
        BrokenPack{
            "ChangedTag",
            [](eng::Json& p) {
                // A tag is compared with its value, so 100% in place of 120% is a fault although
                // the tag names match.
                Tmps(p, "kr")["mastery_level_up_noti"] = "<b>{0}</b> <size=100%>{1:D2}</size>";
            },
            {"pack.json: kr: mastery_level_up_noti: tags </b> </size> <b> <size=100%> differ from English "
             "</b> </size> <b> <size=120%>"}},
        BrokenPack{"MissingLanguage",
                   [](eng::Json& p) { p["fields"]["countryLanguages"].erase("vn"); },
                   {"pack.json: vn: the language is missing"}},
        BrokenPack{"ExtraLanguage",
                   [](eng::Json& p) {
                       // The copy of English is complete, so the unexpected code is the only thing
                       // left to report.
                       p["fields"]["countryLanguages"]["fr"] = p["fields"]["countryLanguages"]["en"];
                   },
                   {"pack.json: fr: not one of the game's languages"}},
        BrokenPack{"MissingFont",
                   [](eng::Json& p) { p["fields"]["countryLanguages"]["jp"].erase("countryFont"); },
                   {"pack.json: jp: \"countryFont\" names no font asset"}},
        BrokenPack{"WrongType",
                   [](eng::Json& p) { p["type"] = "GameSettings"; },
                   {"pack.json: the resource's \"type\" is not \"LanguageData\""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LanguageDataCheck, UnreadableFileIsOneFault) {
    auto faults = LanguageDataCheck::CheckFile("/nonexistent/LanguageData.json");
    // Stops the test before the index below if the list is empty. The one fault has neither
    // language nor id, and its line goes straight from the path to the reason.
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].ToString(), "/nonexistent/LanguageData.json: cannot be read");
}

// The shipped pack: complete in all six languages, and every font it names
// loads as a font with a family.
TEST(LanguageDataCheck, ShippedPackIsCompleteAndItsFontsLoad) {
    const std::string assets = GameApp::AssetsDir();
    const std::string file = assets + "/Resources/LanguageData.json";
    std::vector<std::string> lines;
    for (const LanguagePackFault& f : LanguageDataCheck::CheckFile(file, assets))
        lines.push_back(f.ToString());
    // Comparing with an empty list makes a failure print the faults themselves rather than just
    // their number.
    EXPECT_EQ(lines, std::vector<std::string>{});

    eng::Runtime rt;
    // Load is given only a resource name, so the runtime needs the assets folder first.
    rt.SetAssetsDir(assets);
    LanguageData* pack = eng::Resources::Load<LanguageData>("LanguageData");
    ASSERT_NE(pack, nullptr);
    for (const std::string& code : GameLanguageCodes()) {
        // Ends the test before the lookups below, where operator[] on a map would insert an empty
        // entry for a missing code.
        ASSERT_TRUE(pack->countryLanguages.count(code)) << code;
        const eng::Font* font = pack->countryLanguages[code].countryFont.Get();
        ASSERT_NE(font, nullptr) << code;
        EXPECT_FALSE(font->family.empty()) << code;
        // Pins the number of texts, so adding or removing a text id means changing this number
        // too.
        EXPECT_EQ(pack->countryLanguages[code].countryTmps.size(), 473u) << code;
    }
}

// Every character of every shipped text has a glyph in its language's installed font.
TEST(LanguageDataCheck, ShippedFontsHaveAGlyphForEveryCharacter) {
    eng::Runtime rt;
    rt.SetAssetsDir(GameApp::AssetsDir());
    LanguageData* pack = eng::Resources::Load<LanguageData>("LanguageData");
    ASSERT_NE(pack, nullptr);
    eng::FreeTypeGlyphs glyphs;
    for (const auto& [code, language] : pack->countryLanguages) {
        // The font is dereferenced on the next line, so a missing one has to end the test here.
        ASSERT_TRUE(language.countryFont) << code;
        const std::string& family = language.countryFont->family;
        for (const auto& [id, text] : language.countryTmps)
            for (char32_t c : eng::RichText::Parse(text).chars) {
                // Skips the space and the control characters below it, such as a line break, which
                // draw nothing.
                if (c <= U' ') continue;
                // The cast makes the message show the code point as a hexadecimal number, such as
                // U+30ec for レ.
                EXPECT_TRUE(glyphs.Glyph(family, c, 32, false).present)
                    << code << ": " << id << ": U+" << std::hex << static_cast<uint32_t>(c);
            }
    }
}

}  // namespace
