/*
 * Turns label text into the characters to show plus a style index for each. The text is decoded to
 * code points and walked once: a bracketed run that Parser::Tag accepts changes the current style
 * and shows nothing, while other characters go through Char under the style then in force. Opening
 * a tag saves the style before it on a stack, and closing one restores that saved style. A tag
 * left open holds to the end of the text.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

#include "engine/ui/Utf8.h"

namespace eng {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char matters: tolower is undefined for negative values, which bytes of
    // non-ASCII UTF-8 are where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Unquote(std::string_view v) {
    // Both ends must be the same quote mark; a lone quote or a mismatched pair stays part of the
    // value.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

struct Parser {
    ParsedText out;
    // Whole styles are saved rather than single changes, so a close undoes everything set since
    // its tag opened.
    std::vector<std::pair<std::string, TextStyle>> stack;  // tag name, style before it
    TextStyle style;

    // True when `body` (between the brackets) is a tag we know; applies it.
    bool Tag(std::string_view body) {
        if (body.empty()) return false;
        if (body.front() == '/') {
            std::string name = Lower(body.substr(1));
            if (name != "color" && name != "size" && name != "b" && name != "u" && name != "link")
                return false;
            // Closes the latest open tag of that name; one never opened is dropped.
            for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
                if (it->first != name) continue;
                style = it->second;
                // A reverse iterator's base is one past its element, so this erases the matched
                // tag and those opened after it. In <b><u>x</b>y the </b> ends the underline too,
                // and a later </u> finds nothing to close.
                stack.erase(std::next(it).base(), stack.end());
                break;
            }
            return true;
        }
        size_t eq = body.find('=');
        // A colour may also be written with a blank for its "=" (<color #55F9FE>);
        // any other tag without its "=" stays text.
        if (eq == std::string_view::npos && Lower(body.substr(0, 6)) == "color ") eq = 5;
        // With eq at 5, "color #55F9FE" splits into the name "color" and the value "#55F9FE".
        std::string name = Lower(body.substr(0, eq));
        if (eq == std::string_view::npos) {
            if (name == "b") return Open(name, [](TextStyle& s) { s.bold = true; });
            if (name == "u") return Open(name, [](TextStyle& s) { s.underline = true; });
            return false;
        }
        std::string_view value = Unquote(body.substr(eq + 1));
        if (name == "color") {
            auto c = RichText::ParseColor(value);
            // A false return makes Parse show the tag as text, so a value is checked before the
            // style or the stack is touched.
            if (!c) return false;
            return Open(name, [&](TextStyle& s) { s.color = c; });
        }
        if (name == "size") {
            bool percent = !value.empty() && value.back() == '%';
            std::string_view number = percent ? value.substr(0, value.size() - 1) : value;
            float v = 0;
            auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), v);
            // The number must use up the whole value: "20px", an empty value and a bare "%" are
            // refused, as are zero and negative sizes.
            if (ec != std::errc() || end != number.data() + number.size() || v <= 0) return false;
            // Each form resets the other, so the innermost size replaces the outer one instead of
            // multiplying it: 50% inside 50% gives a scale of 0.5, not 0.25.
            return Open(name, [&](TextStyle& s) {
                if (percent)
                    s.sizeScale = v / 100.0f, s.sizePixels = 0;
                else
                    s.sizePixels = v, s.sizeScale = 1;
            });
        }
        if (name == "link") {
            std::string id(value);
            // The span starts at the next character to be shown, with count 0 until Char adds one.
            // The id is copied because value only views the tag body, which Parse discards.
            out.links.push_back({id, static_cast<int>(out.chars.size()), 0});
            int index = static_cast<int>(out.links.size()) - 1;
            return Open(name, [&](TextStyle& s) { s.link = index; });
        }
        return false;
    }

    template <class Fn>
    bool Open(const std::string& name, Fn&& change) {
        // The style must be saved before the change, or closing the tag would restore the changed
        // one.
        stack.emplace_back(name, style);
        change(style);
        return true;
    }

    void Char(char32_t c) {
        // Equal styles share one entry. The link index is part of the comparison, so two links
        // that look alike still get separate entries.
        auto it = std::find(out.styles.begin(), out.styles.end(), style);
        if (it == out.styles.end()) it = out.styles.insert(out.styles.end(), style);
        out.styleOf.push_back(static_cast<int>(it - out.styles.begin()));
        if (style.link >= 0) {
            TextLinkSpan& span = out.links[static_cast<size_t>(style.link)];
            // Runs before the character is appended, hence the +1: a span with first 3 and five
            // characters already stored gets count 3, covering 3 to 5.
            span.count = static_cast<int>(out.chars.size()) + 1 - span.first;
        }
        out.chars.push_back(c);
    }
};

}  // namespace

std::optional<glm::vec4> RichText::ParseColor(std::string_view v) {
    if (!v.empty() && v.front() == '#') {
        std::string_view hex = v.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        // Alpha starts at 1 and is overwritten only by the eight-digit form.
        float parts[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < hex.size(); i += 2) {
            int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            // Two digits make one byte scaled to 0..1: "80" is 8 * 16 + 0 = 128, or about 0.502.
            parts[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return glm::vec4(parts[0], parts[1], parts[2], parts[3]);
    }
    static const std::pair<const char*, glm::vec4> kNames[] = {
        {"white", {1, 1, 1, 1}},       {"black", {0, 0, 0, 1}},        {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},    {"blue", {0, 0, 1, 1}},         {"yellow", {1, 1, 0, 1}},
        {"orange", {1, 0.647f, 0, 1}}, {"purple", {0.5f, 0, 0.5f, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"cyan", {0, 1, 1, 1}},
    };
    std::string name = Lower(v);
    for (const auto& [n, c] : kNames)
        if (name == n) return c;
    return std::nullopt;
}

ParsedText RichText::Parse(std::string_view text, bool markup) {
    Parser p;
    std::u32string chars = Utf8::Decode(text);
    for (size_t i = 0; i < chars.size(); ++i) {
        if (markup && chars[i] == '<') {
            size_t close = chars.find(U'>', i + 1);
            size_t reopen = chars.find(U'<', i + 1);
            // A '<' that meets another '<' before any '>' cannot open a tag. In "a < b <b>c" the
            // first is shown and the second is still read as a tag.
            if (close != std::u32string::npos && (reopen == std::u32string::npos || reopen > close)) {
                std::string body = Utf8::Encode(std::u32string_view(chars).substr(i + 1, close - i - 1));
                if (p.Tag(body)) {
                    // The loop's own increment then steps past the '>'. When the tag is refused,
                    // only the '<' is shown here and the rest is read on as ordinary text.
                    i = close;
                    continue;
                }
            }
        }
        p.Char(chars[i]);
    }
    return std::move(p.out);
}

}  // namespace eng
