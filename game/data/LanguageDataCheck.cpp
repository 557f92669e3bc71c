/*
 * Walks a language pack's JSON and collects faults instead of stopping at the first. CheckFile
 * parses the file and hands it to CheckPack, which runs a Checker over the pack, then each game
 * language, then each text. English serves as the reference: its table is looked up first, and the
 * placeholders and tags of the other languages are compared with it as sorted lists. Small
 * scanners at the top find those tokens without judging text that merely resembles them.
 */
#include "game/data/LanguageDataCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/Format.h"
#include "game/data/LanguageData.h"
#include "game/data/LanguageantIndex.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The end of a hole "{0}", "{1,-4}" or "{2:D2}" opening at `i`; npos when there is none.
size_t HoleEnd(std::string_view s, size_t i) {
    // Returns the index just past the closing brace: "{1,-4}" at 0 gives 6.
    size_t j = i + 1;
    const size_t digits = j;
    while (j < s.size() && IsDigit(s[j])) ++j;
    // At least one digit must follow the brace, so "{name}" is plain text.
    if (j == digits) return std::string_view::npos;
    if (j < s.size() && s[j] == ',') {
        ++j;
        if (j < s.size() && s[j] == '-') ++j;
        const size_t width = j;
        while (j < s.size() && IsDigit(s[j])) ++j;
        // A comma promises a width; "{0,}" has none and is no hole.
        if (j == width) return std::string_view::npos;
    }
    // The format part also stops at an opening brace, so in "{0:D2 {1}" the unclosed hole is
    // refused and "{1}" is still found on its own.
    if (j < s.size() && s[j] == ':')
        while (j < s.size() && s[j] != '{' && s[j] != '}') ++j;
    return j < s.size() && s[j] == '}' ? j + 1 : std::string_view::npos;
}

// The end of a tag "<b>", "</color>" or "<size=120%>" opening at `i`; npos when there is none.
size_t TagEnd(std::string_view s, size_t i) {
    size_t j = i + 1;
    if (j < s.size() && s[j] == '/') ++j;
    const size_t name = j;
    while (j < s.size() && IsLetter(s[j])) ++j;
    // Keeps "<3" or a lone "<" in ordinary text from counting as a tag.
    if (j == name) return std::string_view::npos;
    if (j < s.size() && s[j] == '=')
        while (j < s.size() && s[j] != '<' && s[j] != '>') ++j;
    // The name must run straight into "=" or ">", so "<br/>" is not counted.
    return j < s.size() && s[j] == '>' ? j + 1 : std::string_view::npos;
}

// Shared scanner for both token kinds: `open` finds candidates and `end` decides whether one is
// real. A refused candidate is passed by one character, so a token right behind it is still seen.
std::vector<std::string> Tokens(std::string_view text, char open, size_t (*end)(std::string_view, size_t)) {
    std::vector<std::string> found;
    for (size_t i = text.find(open); i != std::string_view::npos; i = text.find(open, i + 1)) {
        const size_t e = end(text, i);
        if (e == std::string_view::npos) continue;
        found.emplace_back(text.substr(i, e - i));
        // The loop step adds 1, so the search resumes at `e`: in "{0}{1}" the first token ends at
        // 3, i becomes 2 and the next search starts at 3.
        i = e - 1;
    }
    // Sorting lets a translation move its tokens to suit its word order without a fault.
    std::sort(found.begin(), found.end());
    return found;
}

std::string Listed(const std::vector<std::string>& items) {
    if (items.empty()) return "none";
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : " ") + item;
    return out;
}

// An empty string counts as blank too, since all_of holds on an empty range. The range from tab to
// carriage return covers the line breaks.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

// Every text-id name, in the order of the ids' values.
const std::vector<std::string>& IdNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        // The null pointer is passed for its type, which names the enum wanted.
        for (const auto& [value, name] : EnumInfoOf(static_cast<LanguageantIndex*>(nullptr)).entries)
            out.push_back(name);
        return out;
    }();
    return names;
}

bool IsIdName(const std::string& name) {
    static const std::set<std::string> names(IdNames().begin(), IdNames().end());
    return names.count(name) > 0;
}

bool IsGameLanguage(const std::string& code) {
    const auto& codes = GameLanguageCodes();
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// State of one run: the faults so far and a pointer to the English table. That pointer leads into
// the pack's own JSON, so the pack must outlive the run.
class Checker {
public:
    Checker(std::string file, std::string assetsDir)
        : file(std::move(file)), assetsDir(std::move(assetsDir)) {}

    void Pack(const eng::Json& pack) {
        const eng::Json* record = &pack;
        // The presence of "fields" marks the resource form. A wrong "type" is reported, but the
        // record inside is still checked.
        if (pack.is_object() && pack.contains("fields")) {
            if (pack.value("type", eng::Json()) != "LanguageData")
                Fault("", "", "the resource's \"type\" is not \"LanguageData\"");
            record = &pack["fields"];
        }
        if (!record->is_object()) return Fault("", "", "the pack is not a JSON object");
        auto version = record->find("vesion");
        if (version == record->end() || !version->is_string())
            Fault("", "", "\"vesion\" is missing or not a text");
        auto languages = record->find("countryLanguages");
        if (languages == record->end() || !languages->is_object())
            return Fault("", "", "\"countryLanguages\" is missing or not an object");

        // Must come before the loop, because Text compares against it. If English has no usable
        // table this is null and comparisons are skipped; the loop reports the lack itself.
        english = Table(*languages, "en");
        for (const std::string& code : GameLanguageCodes()) {
            auto entry = languages->find(code);
            if (entry == languages->end())
                Fault(code, "", "the language is missing");
            else
                Language(code, *entry);
        }
        // The reverse direction: the loop above finds absent languages, this one finds surplus
        // ones.
        for (auto it = languages->begin(); it != languages->end(); ++it)
            if (!IsGameLanguage(it.key())) Fault(it.key(), "", "not one of the game's languages");
    }

    void Fault(const std::string& language, const std::string& id, const std::string& message) {
        faults.push_back({file, language, id, message});
    }

    std::vector<LanguagePackFault> faults;

private:
    static const eng::Json* Table(const eng::Json& languages, const std::string& code) {
        auto entry = languages.find(code);
        if (entry == languages.end() || !entry->is_object()) return nullptr;
        auto table = entry->find("countryTmps");
        return table != entry->end() && table->is_object() ? &*table : nullptr;
    }

    void Language(const std::string& code, const eng::Json& entry) {
        if (!entry.is_object()) return Fault(code, "", "the entry is not an object");
        // Done before the table is looked at, so a font fault is reported even when the texts are
        // missing. An absent key arrives as null and fails the object test.
        Font(code, entry.value("countryFont", eng::Json()));
        auto table = entry.find("countryTmps");
        if (table == entry.end() || !table->is_object())
            return Fault(code, "", "\"countryTmps\" is missing or not an object");

        // Going by the ids rather than the table's keys is what reveals missing texts; the second
        // loop goes by the keys to reveal unknown ones.
        for (const std::string& name : IdNames()) {
            auto text = table->find(name);
            if (text == table->end())
                Fault(code, name, "missing");
            else if (!text->is_string())
                Fault(code, name, "not a text");
            else
                Text(code, name, text->get<std::string>());
        }
        for (auto it = table->begin(); it != table->end(); ++it)
            if (!IsIdName(it.key())) Fault(code, it.key(), "unknown text id");
    }

    void Text(const std::string& code, const std::string& name, const std::string& text) {
        // Stops here so that a blank text is one fault and not also a list of lost placeholders
        // and tags.
        if (IsBlank(text)) return Fault(code, name, "empty text");
        if (code == "en" || english == nullptr) return;
        auto reference = english->find(name);
        // An English text that is missing or no string was already reported under "en", so it is
        // not repeated for each language.
        if (reference == english->end() || !reference->is_string()) return;
        const std::string& source = reference->get_ref<const std::string&>();
        const auto wantHoles = LanguageDataCheck::Placeholders(source);
        const auto holes = LanguageDataCheck::Placeholders(text);
        // Whole tokens are compared: "{1}: {0}" matches "{0} of {1}", but "{0}" does not match
        // "{0:D2}", nor a source that has "{0}" twice.
        if (holes != wantHoles)
            Fault(code, name,
                  eng::Format("placeholders {0} differ from English {1}", Listed(holes), Listed(wantHoles)));
        const auto wantTags = LanguageDataCheck::Tags(source);
        const auto tags = LanguageDataCheck::Tags(text);
        if (tags != wantTags)
            Fault(code, name,
                  eng::Format("tags {0} differ from English {1}", Listed(tags), Listed(wantTags)));
    }

    void Font(const std::string& code, const eng::Json& font) {
        if (!font.is_object() || !font.contains("asset") || !font["asset"].is_string())
            return Fault(code, "", "\"countryFont\" names no font asset");
        // Without a directory only the form of the reference can be checked.
        if (assetsDir.empty()) return;
        const std::string asset = font["asset"].get<std::string>();
        std::ifstream in(std::filesystem::path(assetsDir) / (asset + ".json"));
        // Parsing without exceptions gives a discarded value for bad JSON, and an unopened file
        // gives null. Neither is an object, so both end in the fault below.
        const eng::Json j = in ? eng::Json::parse(in, nullptr, false) : eng::Json();
        // The order matters: each test makes sure the next may look inside the value.
        const bool isFont = j.is_object() && j.value("type", eng::Json()) == "Font" && j.contains("fields") &&
                            j["fields"].is_object() && j["fields"].value("family", eng::Json()).is_string() &&
                            !j["fields"]["family"].get<std::string>().empty();
        if (!isFont) Fault(code, "", "\"countryFont\" \"" + asset + "\" is not a font asset with a family");
    }

    std::string file;
    std::string assetsDir;
    const eng::Json* english = nullptr;
};

}  // namespace

std::string LanguagePackFault::ToString() const {
    std::string out = file;
    // With language "es" and no id the result reads "file: es: message".
    for (const std::string* part : {&language, &id})
        if (!part->empty()) out += ": " + *part;
    return out + ": " + message;
}

std::vector<std::string> LanguageDataCheck::Placeholders(std::string_view text) {
    return Tokens(text, '{', HoleEnd);
}

std::vector<std::string> LanguageDataCheck::Tags(std::string_view text) {
    return Tokens(text, '<', TagEnd);
}

std::vector<LanguagePackFault> LanguageDataCheck::CheckPack(const eng::Json& pack, const std::string& file,
                                                            const std::string& assetsDir) {
    Checker checker(file, assetsDir);
    checker.Pack(pack);
    return checker.faults;
}

std::vector<LanguagePackFault> LanguageDataCheck::CheckFile(const std::string& path,
                                                            const std::string& assetsDir) {
    std::ifstream in(path);
    if (!in) return {{path, "", "", "cannot be read"}};
    const eng::Json pack = eng::Json::parse(in, nullptr, false);
    // Checked before CheckPack, so broken syntax is told apart from a pack of the wrong shape.
    if (pack.is_discarded()) return {{path, "", "", "is not valid JSON"}};
    return CheckPack(pack, path, assetsDir);
}
