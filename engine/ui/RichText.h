// Reads the markup of labels: <color=#RRGGBB> (or #RRGGBBAA, either case),
// <color=name>, <size=N%> or <size=N>, <b>, <u> and <link=id> (id quoted or
// not), each closed by its </tag>. Anything else between angle brackets,
// a tag without its "=" included, is shown as it is written.
#pragma once

#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct TextStyle {
    std::optional<glm::vec4> color;
    float sizeScale = 1;   // from a percentage
    float sizePixels = 0;  // from an absolute size; 0 for none
    bool bold = false;
    bool underline = false;
    int link = -1;  // index into the links
    bool operator==(const TextStyle&) const = default;
};

struct TextLinkSpan {
    std::string id;
    int first = 0;  // shown characters [first, first + count)
    int count = 0;
};

struct ParsedText {
    std::u32string chars;      // what is shown
    std::vector<int> styleOf;  // per shown character
    std::vector<TextStyle> styles;
    std::vector<TextLinkSpan> links;
};

class RichText {
public:
    static ParsedText Parse(std::string_view text, bool markup = true);
    // "#RRGGBB", "#RRGGBBAA" or a colour name ("white", "yellow", "red", ...).
    static std::optional<glm::vec4> ParseColor(std::string_view value);
};

}  // namespace eng
