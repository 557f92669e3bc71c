/*
 * Expands composite formats in one left-to-right pass: plain text is copied, and each numbered
 * hole is filled by calling the writer stored beside that argument's address, so argument types
 * stay unknown here.
 */
#include "engine/core/Format.h"

namespace eng::detail {

std::string FormatHoles(std::string_view format,
                        const std::vector<std::pair<const void*, HoleWriter>>& args) {
    std::string out;
    out.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        size_t close = format.find('}', i);
        // An unclosed '{' ends the pass, with the rest copied as it stands.
        if (close == std::string_view::npos) {
            out.append(format.substr(i));
            break;
        }
        std::string_view hole = format.substr(i + 1, close - i - 1);
        std::string_view option;
        // "{0:D2}" gives the hole "0:D2", split into index text "0" and option "D2".
        if (auto colon = hole.find(':'); colon != std::string_view::npos) {
            option = hole.substr(colon + 1);
            hole = hole.substr(0, colon);
        }
        size_t index = 0;
        auto [end, ec] = std::from_chars(hole.data(), hole.data() + hole.size(), index);
        // The whole index text must be a number: "{0x}" parses 0 but stops early, so it is copied
        // verbatim.
        if (ec != std::errc() || end != hole.data() + hole.size() || hole.empty() || index >= args.size()) {
            out.append(format.substr(i, close - i + 1));
        } else {
            out += args[index].second(args[index].first, option);
        }
        i = close;
    }
    return out;
}

}  // namespace eng::detail
