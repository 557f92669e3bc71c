// The language pack's build tool.
//   langpack merge --out PACK --version V [--assets DIR] FRAGMENT...
//     joins text fragments {"<text id>": {"<code>": "<text>", ...}, ...} into
//     the pack resource, languages and ids in the game's order, then checks it.
//   langpack check [--assets DIR] PACK...
//     prints every fault of each pack and fails when there is one.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/data/LanguageData.h"
#include "game/data/LanguageDataCheck.h"
#include "game/data/LanguageantIndex.h"

namespace {

using Ordered = nlohmann::ordered_json;

// Turns a command line into one of two runs and an exit code: 0 for success, 1 for faults or bad
// input, 2 for wrong usage. A merge gathers the fragments into one map keyed by text id and then
// language code, and goes on only when none of them failed; two ordering helpers then decide how
// that map is laid out in the pack. Both commands end in the same fault printer, so a freshly
// merged pack is checked much like one already on disk.
int Usage() {
    std::cerr << "usage: langpack merge --out PACK --version V [--assets DIR] FRAGMENT...\n"
                 "       langpack check [--assets DIR] PACK...\n";
    return 2;
}

// The match is exact; a code without a line of its own here, known or not, gets the general font.
std::string FontOf(const std::string& code) {
    if (code == "jp") return "Resources/Fonts/NotoSansCJKJP";
    if (code == "kr") return "Resources/Fonts/NotoSansCJKKR";
    return "Resources/Fonts/NotoSans";
}

int Report(const std::vector<LanguagePackFault>& faults) {
    for (const LanguagePackFault& f : faults) std::cerr << f.ToString() << "\n";
    return faults.empty() ? 0 : 1;
}

// Known languages in dropdown order, then any others by name.
std::vector<std::string> LanguageOrder(
    const std::map<std::string, std::map<std::string, std::string>>& texts) {
    // Starting from the known codes means a language with no text in the fragments still gets an
    // entry, with an empty table.
    std::vector<std::string> order = GameLanguageCodes();
    for (const auto& [id, byLanguage] : texts)
        for (const auto& [code, text] : byLanguage)
            if (std::find(order.begin(), order.end(), code) == order.end()) order.push_back(code);
    // Sorts only the tail behind the known codes: extras found as "zz", "aa" end up as "aa", "zz",
    // and the dropdown order stays untouched.
    std::sort(order.begin() + static_cast<long>(GameLanguageCodes().size()), order.end());
    return order;
}

// Ids in the order of their values, then unknown names by name.
std::vector<std::string> IdOrder(const std::map<std::string, std::map<std::string, std::string>>& texts) {
    std::vector<std::string> order;
    for (LanguageantIndex id : eng::EnumValues<LanguageantIndex>()) {
        std::string name = eng::EnumName(id);
        if (texts.count(name)) order.push_back(name);
    }
    // The map already iterates by name, so these need no sort.
    for (const auto& [name, byLanguage] : texts)
        if (!eng::EnumParse<LanguageantIndex>(name)) order.push_back(name);
    return order;
}

int Merge(const std::string& out, const std::string& version, const std::vector<std::string>& fragments,
          const std::string& assets) {
    std::map<std::string, std::map<std::string, std::string>> texts;
    bool failed = false;
    // Records the failure without stopping, so one run lists the problems of all fragments.
    auto fail = [&failed](const std::string& line) {
        std::cerr << line << "\n";
        failed = true;
    };
    for (const std::string& path : fragments) {
        std::ifstream in(path);
        // With exceptions off, bad JSON yields a discarded value and an unopened file yields null;
        // the object test below rejects both.
        const eng::Json fragment = in ? eng::Json::parse(in, nullptr, false) : eng::Json();
        if (!fragment.is_object()) {
            fail(path + ": cannot be read as a JSON object");
            continue;
        }
        for (auto id = fragment.begin(); id != fragment.end(); ++id) {
            if (!id->is_object()) {
                fail(path + ": " + id.key() + ": not an object of texts by language");
                continue;
            }
            for (auto text = id->begin(); text != id->end(); ++text) {
                if (!text->is_string()) {
                    fail(path + ": " + text.key() + ": " + id.key() + ": not a text");
                    continue;
                }
                // emplace keeps the first text. The same id and language may repeat with equal
                // text, but "OK" followed by "Ok" is a failure.
                auto [it, added] = texts[id.key()].emplace(text.key(), text->get<std::string>());
                if (!added && it->second != text->get<std::string>())
                    fail(path + ": " + text.key() + ": " + id.key() + ": differs from an earlier fragment");
            }
        }
    }
    // Stops before anything is written, so an existing pack stays as it was.
    if (failed) return 1;

    Ordered languages = Ordered::object();
    const std::vector<std::string> ids = IdOrder(texts);
    for (const std::string& code : LanguageOrder(texts)) {
        Ordered table = Ordered::object();
        for (const std::string& id : ids) {
            // The ids come from this map's own keys, so indexing adds nothing. A missing
            // translation is left out of the table, not written as empty text.
            auto text = texts[id].find(code);
            if (text != texts[id].end()) table[id] = text->second;
        }
        languages[code] = Ordered{{"countryFont", {{"asset", FontOf(code)}}}, {"countryTmps", table}};
    }
    const Ordered pack = {{"type", "LanguageData"},
                          {"fields", {{"vesion", version}, {"countryLanguages", languages}}}};
    const std::string temporary = out + ".tmp";
    {
        // The enclosing block closes the stream, flushing it, before the rename.
        std::ofstream file(temporary, std::ios::binary);
        file << pack.dump(2) << "\n";
        if (!file) {
            std::cerr << out << ": cannot be written\n";
            return 1;
        }
    }
    std::filesystem::rename(temporary, out);
    std::cout << "langpack: wrote " << out << " (" << ids.size() << " ids)\n";
    // The pack is already in place here: faults change the exit code but do not remove it. Going
    // through text converts the ordered document to the engine's JSON type.
    return Report(LanguageDataCheck::CheckPack(eng::Json::parse(pack.dump()), out, assets));
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage();
    std::string out, version, assets;
    std::vector<std::string> files;
    for (size_t i = 1; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--out" && hasValue)
            out = args[++i];
        else if (args[i] == "--version" && hasValue)
            version = args[++i];
        else if (args[i] == "--assets" && hasValue)
            assets = args[++i];
        else
            files.push_back(args[i]);
    }
    if (files.empty()) return Usage();
    if (args[0] == "merge") {
        if (out.empty() || version.empty()) return Usage();
        return Merge(out, version, files, assets);
    }
    if (args[0] == "check") {
        int result = 0;
        // Checks every pack even after a fault; results 0, 1, 0 combine to 1.
        for (const std::string& file : files) result |= Report(LanguageDataCheck::CheckFile(file, assets));
        if (result == 0) std::cout << "langpack: the language pack is complete\n";
        return result;
    }
    return Usage();
}
