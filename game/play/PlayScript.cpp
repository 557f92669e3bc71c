/*
 * Turns the text of a play script into a list of checked steps, and turns steps and conditions
 * back into text for messages. Load reads the file and hands it to Parse, which takes it line by
 * line: Split cuts the line into words, ParseLine picks the step by its first word, and
 * ParseCondition reads any condition inside it. Helpers return false on bad input, and the first
 * error stops the parse with the script's name and line number in front. Word counts are checked
 * before words are read by index, an order that new steps must keep.
 */
#include "game/play/PlayScript.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Words of one line; a quoted text is one word, `#` outside quotes ends the line.
bool Split(const std::string& line, std::vector<std::string>& words, std::vector<bool>& quoted,
           std::string& error) {
    // words and quoted grow together, one flag for each word. `text Title is "Game Over" # end`
    // gives four words, the last one flagged as quoted.
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // The file is read in binary, so a Windows line ending leaves its \r here; it counts as a
        // space.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            // There is no escape character: the next quote ends the text, so a quoted text cannot
            // hold a quote itself. An empty pair of quotes still makes a word.
            size_t end = line.find('"', i + 1);
            if (end == std::string::npos) {
                error = "a quoted text is not closed";
                return false;
            }
            words.push_back(line.substr(i + 1, end - i - 1));
            quoted.push_back(true);
            i = end + 1;
        } else {
            // A quote or # also ends a bare word, without a space before it: `ab"c d"` is the two
            // words ab and c d, and `ab#c` is just ab.
            size_t end = line.find_first_of(" \t\r#\"", i);
            if (end == std::string::npos) end = line.size();
            words.push_back(line.substr(i, end - i));
            quoted.push_back(false);
            i = end;
        }
    }
    return true;
}

bool Number(const std::string& word, double& out) {
    // strtod would read an empty word as 0 with nothing left over, so it is refused first.
    if (word.empty()) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    // The whole word must be used up, which refuses `12abc`; isfinite refuses inf, nan and numbers
    // too large for a double, such as 1e999.
    return end != nullptr && *end == '\0' && std::isfinite(out);
}

// "90" frames, "1.5s" seconds, "2m" minutes.
bool Duration(const std::string& word, int& frames) {
    double scale = 1;
    std::string digits = word;
    // Only one unit letter is taken off. A lone `s` leaves no digits and `2ms` leaves `2m`, and
    // Number refuses both.
    if (!digits.empty() && (digits.back() == 's' || digits.back() == 'm')) {
        scale = digits.back() == 's' ? PlayScript::kFramesPerSecond : 60.0 * PlayScript::kFramesPerSecond;
        digits.pop_back();
    }
    double value = 0;
    if (!Number(digits, value) || value < 0) return false;
    // Rounds to whole frames, halves upward: `2.5` gives 3 and `0.4` gives 0.
    const double f = std::round(value * scale);
    // Keeps the cast below within the range of int. On failure `frames` is left untouched, so a
    // default set by the caller survives.
    if (f > 1e9) return false;
    frames = static_cast<int>(f);
    return true;
}

bool Compare(const std::string& word, PlayCondition::Compare& out) {
    using C = PlayCondition::Compare;
    if (word == "<")
        out = C::Less;
    else if (word == "<=")
        out = C::LessOrEqual;
    else if (word == "=" || word == "==")
        out = C::Equal;
    else if (word == ">=")
        out = C::GreaterOrEqual;
    else if (word == ">")
        out = C::Greater;
    else
        return false;
    return true;
}

const char* CompareText(PlayCondition::Compare c) {
    switch (c) {
        case PlayCondition::Compare::Less:
            return "<";
        case PlayCondition::Compare::LessOrEqual:
            return "<=";
        case PlayCondition::Compare::Equal:
            return "=";
        case PlayCondition::Compare::GreaterOrEqual:
            return ">=";
        case PlayCondition::Compare::Greater:
            return ">";
    }
    return "?";
}

// The condition in words[from, to).
bool ParseCondition(const std::vector<std::string>& w, const std::vector<bool>& quoted, size_t from,
                    size_t to, PlayCondition& out, std::string& error) {
    using K = PlayCondition::Kind;
    // The range stops before `to`, so a caller can cut off a trailing `within` and its duration.
    // Nothing between the two gives n = 0.
    const size_t n = to - from;
    if (n == 0) {
        error = "a condition is missing";
        return false;
    }
    const std::string& head = w[from];
    if (head == "visible" || head == "hidden") {
        if (n != 2) {
            error = head + " takes one object name";
            return false;
        }
        out.kind = head == "visible" ? K::Visible : K::Hidden;
        out.target = w[from + 1];
        return true;
    }
    if (head == "text" || head == "picture") {
        // The length is tested first, which makes the indexes after it valid. The text must be
        // quoted even when it is a single word or a number.
        if (n != 4 || (w[from + 2] != "contains" && w[from + 2] != "is") || !quoted[from + 3]) {
            error = head + " takes an object name, contains or is, and a quoted text";
            return false;
        }
        const bool contains = w[from + 2] == "contains";
        if (head == "text")
            out.kind = contains ? K::TextContains : K::TextIs;
        else
            out.kind = contains ? K::PictureContains : K::PictureIs;
        out.target = w[from + 1];
        out.text = w[from + 3];
        return true;
    }
    // `at` will point to the comparison, with the number right after it. The length checks in both
    // branches make sure that both words exist.
    size_t at = from;
    if (head == "bar" || head == "number") {
        out.kind = head == "bar" ? K::Bar : K::Number;
        if (n != 4) {
            error = head + " takes an object name, a comparison and a number";
            return false;
        }
        out.target = w[from + 1];
        at = from + 2;
    } else {
        // Any other first word is taken as the name of a count and is not checked against a list
        // here, since policies keep counts of their own: `arrived >= 2` parses.
        out.kind = K::Count;
        // "kills WEAPON >= 1": the kills with that weapon in use.
        const bool byWeapon = head == "kills" && n == 4;
        if (n != 3 && !byWeapon) {
            error = "unknown condition '" + head + "'";
            return false;
        }
        out.target = head;
        at = from + 1;
        // For `kills Cutlass >= 1`, text becomes Cutlass and `at` moves on to the >=.
        if (byWeapon) out.text = w[at++];
    }
    if (!Compare(w[at], out.compare)) {
        error = "'" + w[at] + "' is not a comparison (<, <=, =, >=, >)";
        return false;
    }
    if (!Number(w[at + 1], out.value)) {
        error = "'" + w[at + 1] + "' is not a number";
        return false;
    }
    return true;
}

// Finds `word` among w[from, to); `to` when absent.
size_t Find(const std::vector<std::string>& w, const std::vector<bool>& quoted, size_t from, size_t to,
            const char* word) {
    // Quoted words are passed over, so in `until text Sign is "within" within 2s` the second one
    // is found. Returning `to` lets callers use the result directly as the end of the condition.
    for (size_t i = from; i < to; ++i)
        if (!quoted[i] && w[i] == word) return i;
    return to;
}

bool Fraction(const std::string& word, float& out, std::string& error) {
    double v = 0;
    // Both ends are allowed, so 0 and 1 name the very edges of the screen.
    if (!Number(word, v) || v < 0 || v > 1) {
        error = "'" + word + "' is not a screen fraction from 0 to 1";
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

bool Deflection(const std::string& word, float& out, std::string& error) {
    double v = 0;
    if (!Number(word, v) || v < -1 || v > 1) {
        error = "'" + word + "' is not a stick deflection from -1 to 1";
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

bool ParseLine(const std::vector<std::string>& w, const std::vector<bool>& q, PlayStep& s,
               std::string& error) {
    using K = PlayStep::Kind;
    // Needs at least one word; Parse skips empty lines before calling.
    const std::string& op = w[0];
    const size_t n = w.size();
    // Reads the word after index i as a duration into s.frames; `word` serves only the message.
    auto durationAfter = [&](size_t i, const char* word) {
        if (i + 1 >= n || !Duration(w[i + 1], s.frames)) {
            error = std::string(word) + " needs a duration (frames, or seconds as 2s, or minutes as 1m)";
            return false;
        }
        return true;
    };
    if (op == "wait") {
        s.kind = K::Wait;
        if (n != 2 || !Duration(w[1], s.frames)) {
            error = "wait takes one duration (frames, or seconds as 2s, or minutes as 1m)";
            return false;
        }
        return true;
    }
    if (op == "until" || op == "expect") {
        s.kind = op == "until" ? K::Until : K::Expect;
        size_t within = Find(w, q, 1, n, "within");
        // The default goes in first, and a `within` further down overwrites it.
        if (s.kind == K::Until) s.frames = PlayScript::kDefaultWaitFrames;
        if (within != n) {
            if (s.kind == K::Expect) {
                error = "expect tests the present; it takes no within";
                return false;
            }
            // Exactly one word may follow `within`, which also keeps anything from standing after
            // the duration.
            if (within + 2 != n) {
                error = "within ends the line with one duration";
                return false;
            }
            if (!durationAfter(within, "within")) return false;
        }
        // Parsed into a local first, so the step gets a condition only when the whole of it was
        // valid.
        PlayCondition c;
        if (!ParseCondition(w, q, 1, within, c, error)) return false;
        s.condition = c;
        return true;
    }
    if (op == "stick") {
        s.kind = K::Stick;
        if (n != 3 && n != 5) {
            error = "stick takes x and y from -1 to 1, then optionally for and a duration";
            return false;
        }
        // Stops at the first bad value, so the message names x when both are wrong.
        if (!Deflection(w[1], s.x, error) || !Deflection(w[2], s.y, error)) return false;
        if (n == 5) {
            if (w[3] != "for") {
                error = "stick takes for before its duration";
                return false;
            }
            if (!durationAfter(3, "for")) return false;
            // Tested after rounding, so `for 0.4` is refused as well as `for 0`.
            if (s.frames == 0) {
                error = "stick for 0 does nothing; leave out for to keep the stick held";
                return false;
            }
        }
        return true;
    }
    if (op == "release") {
        s.kind = K::Release;
        if (n != 1) {
            error = "release takes nothing";
            return false;
        }
        return true;
    }
    if (op == "tap") {
        s.kind = K::Tap;
        // The length comes first because w[2] and w[3] exist only in the long form.
        const bool optional = n == 4 && w[2] == "if" && w[3] == "shown";
        if (n != 2 && !optional) {
            error = "tap takes one object name or path, then optionally if shown";
            return false;
        }
        s.name = w[1];
        s.optional = optional;
        return true;
    }
    if (op == "tap-at") {
        s.kind = K::TapAt;
        if (n != 3) {
            error = "tap-at takes x and y as screen fractions";
            return false;
        }
        return Fraction(w[1], s.x, error) && Fraction(w[2], s.y, error);
    }
    if (op == "drag") {
        s.kind = K::Drag;
        // Ten frames unless `over` gives another duration.
        s.frames = 10;
        if (n != 5 && n != 7) {
            error = "drag takes x1 y1 x2 y2 as screen fractions, then optionally over and a duration";
            return false;
        }
        if (!Fraction(w[1], s.x, error) || !Fraction(w[2], s.y, error) || !Fraction(w[3], s.toX, error) ||
            !Fraction(w[4], s.toY, error))
            return false;
        if (n == 7) {
            if (w[5] != "over") {
                error = "drag takes over before its duration";
                return false;
            }
            if (!durationAfter(5, "over")) return false;
        }
        // `over 0` becomes one frame, the same minimum that PlayHands::Drag applies.
        if (s.frames < 1) s.frames = 1;
        return true;
    }
    if (op == "policy") {
        s.kind = K::Policy;
        // Both forms need four words, which makes w[2] and w[3] valid below. The name itself is
        // not checked here; PlayPolicy::Make knows which ones exist.
        if (n < 4) {
            error = "policy takes a name, then for and a duration, or until and a condition";
            return false;
        }
        s.name = w[1];
        if (w[2] == "for") {
            if (n != 4) {
                error = "policy NAME for takes one duration";
                return false;
            }
            // After `for`, frames is the length of play asked for, and the step has no condition.
            return durationAfter(2, "for");
        }
        if (w[2] != "until") {
            error = "policy takes for or until after its name";
            return false;
        }
        // The search starts after `until`. In `policy hunt until within 5s` the condition is then
        // empty and is reported as missing.
        size_t within = Find(w, q, 3, n, "within");
        s.frames = PlayScript::kDefaultWaitFrames;
        // Here frames is the most the condition may take, not a length asked for, and this flag
        // marks the difference.
        s.failAtLimit = true;
        if (within != n) {
            if (within + 2 != n) {
                error = "within ends the line with one duration";
                return false;
            }
            if (!durationAfter(within, "within")) return false;
        }
        PlayCondition c;
        if (!ParseCondition(w, q, 3, within, c, error)) return false;
        s.condition = c;
        return true;
    }
    if (op == "quit") {
        s.kind = K::Quit;
        if (n != 1) {
            error = "quit takes nothing";
            return false;
        }
        return true;
    }
    if (op == "shot") {
        s.kind = K::Shot;
        if (n != 2) {
            error = "shot takes one file name";
            return false;
        }
        s.name = w[1];
        return true;
    }
    error = "unknown step '" + op + "'";
    return false;
}

}  // namespace

// The measured value stands on the left, as in the script: `kills >= 3` with 2 measured is false.
bool PlayCondition::Holds(double measured) const {
    switch (compare) {
        case Compare::Less:
            return measured < value;
        case Compare::LessOrEqual:
            return measured <= value;
        case Compare::Equal:
            // Exact, with no tolerance. That suits whole counts; for a measured fraction, 0.3001
            // does not equal 0.3.
            return measured == value;
        case Compare::GreaterOrEqual:
            return measured >= value;
        case Compare::Greater:
            return measured > value;
    }
    return false;
}

// Built from the parsed fields, not from the script's own words, so `==` comes out as `=`.
std::string PlayCondition::Describe() const {
    std::ostringstream out;
    switch (kind) {
        case Kind::Visible:
            out << "visible " << target;
            break;
        case Kind::Hidden:
            out << "hidden " << target;
            break;
        case Kind::TextContains:
            out << "text " << target << " contains \"" << text << "\"";
            break;
        case Kind::TextIs:
            out << "text " << target << " is \"" << text << "\"";
            break;
        case Kind::PictureContains:
            out << "picture " << target << " contains \"" << text << "\"";
            break;
        case Kind::PictureIs:
            out << "picture " << target << " is \"" << text << "\"";
            break;
        case Kind::Bar:
            out << "bar " << target << " " << CompareText(compare) << " " << value;
            break;
        case Kind::Number:
            out << "number " << target << " " << CompareText(compare) << " " << value;
            break;
        case Kind::Count:
            out << target << " ";
            // The weapon is shown only when the condition names one, as in `kills "Cutlass" >= 1`.
            if (!text.empty()) out << "\"" << text << "\" ";
            out << CompareText(compare) << " " << value;
            break;
    }
    return out.str();
}

std::string PlayStep::Describe() const {
    std::ostringstream out;
    out << "line " << line << ": ";
    switch (kind) {
        case Kind::Wait:
            // Durations are shown in frames, whatever unit the script used.
            out << "wait " << frames;
            break;
        case Kind::Until:
            // Until and expect steps get their condition in ParseLine or are refused, so it is
            // read here without a test.
            out << "until " << condition->Describe() << " within " << frames;
            break;
        case Kind::Expect:
            out << "expect " << condition->Describe();
            break;
        case Kind::Stick:
            out << "stick " << x << " " << y;
            break;
        case Kind::Release:
            out << "release";
            break;
        case Kind::Tap:
            out << "tap " << name;
            break;
        case Kind::TapAt:
            out << "tap-at " << x << " " << y;
            break;
        case Kind::Drag:
            out << "drag";
            break;
        case Kind::Policy:
            out << "policy " << name;
            // The `for` form of a policy has no condition, so this one has to be tested.
            if (condition) out << " until " << condition->Describe();
            out << " within " << frames;
            break;
        case Kind::Quit:
            out << "quit";
            break;
        case Kind::Shot:
            out << "shot " << name;
            break;
    }
    return out.str();
}

bool PlayScript::Parse(const std::string& text, const std::string& name, PlayScript& out,
                       std::string& error) {
    // Clears what an earlier parse left. After a failure, out still holds the steps before the bad
    // line, so callers must go by the return value.
    out = PlayScript{};
    out.name = name;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines are counted too, so the number matches the one an editor shows.
        ++number;
        std::vector<std::string> words;
        std::vector<bool> quoted;
        std::string why;
        if (!Split(line, words, quoted, why)) {
            error = name + ":" + std::to_string(number) + ": " + why;
            return false;
        }
        if (words.empty()) continue;
        PlayStep step;
        step.line = number;
        // A quoted first word is refused even if it spells a step. ParseLine is then not called
        // and `why` stays empty, which selects the general message below.
        if (quoted[0] || !ParseLine(words, quoted, step, why)) {
            error = name + ":" + std::to_string(number) + ": " +
                    (why.empty() ? "a step begins with a word" : why);
            return false;
        }
        out.steps.push_back(std::move(step));
    }
    return true;
}

bool PlayScript::Load(const std::string& path, PlayScript& out, std::string& error) {
    std::error_code ec;
    // A folder opens as a stream too, and reads as a script of no steps.
    if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
        error = "the play script '" + path + "' is not a file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the play script '" + path + "'";
        return false;
    }
    // A script is a page of steps; anything far larger is not one.
    constexpr std::streamsize kMaxBytes = 1 << 20;
    // One byte more than the limit, to tell a full-size file from a larger one: 1048576 bytes
    // pass, while a larger file fills the extra byte and is refused.
    std::string text(static_cast<size_t>(kMaxBytes) + 1, '\0');
    in.read(text.data(), kMaxBytes + 1);
    // A shorter file hits its end and sets the stream's fail bit, which is normal here, so the
    // byte count decides and not the stream's state.
    if (in.gcount() > kMaxBytes) {
        error = "the play script '" + path + "' is larger than 1 MB";
        return false;
    }
    // Cuts off the unused zeros, which would otherwise be parsed as part of the last line.
    text.resize(static_cast<size_t>(in.gcount()));
    // The path serves as the script's name, so parse errors begin with it. An empty file gives a
    // script of no steps.
    return Parse(text, path, out, error);
}
