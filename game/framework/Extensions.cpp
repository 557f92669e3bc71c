/*
 * Parses numbers, hashes and rewrites texts, and finds points that navigation agents can reach,
 * keeping no state between calls. ToInt and ToLong share one template, so they accept the same
 * forms and differ only in range. The hash reads its text through a UTF-8 decoder that moves
 * forward on malformed input too, so its loop ends.
 */
#include "game/framework/Extensions.h"

#include <charconv>

#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

template <class T>
T ParseDecimal(std::string_view text, T errVal) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    // One sign at most: from_chars takes no '+', so it goes first, and a sign
    // after it ("+-5") is not a decimal integer.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) return errVal;
    }
    if (text.empty()) return errVal;
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Overflow and leftover characters both fail: "12a" gives errVal, and so does "3000000000" as
    // a 32-bit number.
    if (ec != std::errc() || end != text.data() + text.size()) return errVal;
    return value;
}

// Decodes one UTF-8 sequence; a malformed one reads as U+FFFD and skips a byte.
char32_t NextCodePoint(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i);
    int length = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
        ++i;
        return U'\uFFFD';
    }
    // The mask strips the length bits from the lead byte. For E2 82 AC the length is 3, the mask
    // 0x0F, and the result 0x20AC.
    char32_t cp = length == 1 ? b0 : b0 & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return U'\uFFFD';
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += length;
    return cp;
}

}  // namespace

int32_t Extensions::ToInt(std::string_view text, int32_t errVal) {
    return ParseDecimal(text, errVal);
}

int64_t Extensions::ToLong(std::string_view text, int64_t errVal) {
    return ParseDecimal(text, errVal);
}

int32_t Extensions::GetStableHashCode(std::string_view text) {
    // Unsigned, because signed overflow would be undefined. "A" gives 23 * 31 + 65 = 778.
    uint32_t h = 23;
    for (size_t i = 0; i < text.size();) {
        char32_t cp = NextCodePoint(text, i);
        if (cp >= 0x10000) {
            // Splits the code point into a surrogate pair: 0x1F600 is hashed as 0xD83D, then
            // 0xDE00.
            cp -= 0x10000;
            h = h * 31 + (0xD800 + (cp >> 10));
            h = h * 31 + (0xDC00 + (cp & 0x3FF));
        } else {
            h = h * 31 + cp;
        }
    }
    return static_cast<int32_t>(h);
}

glm::vec3 Extensions::NearestValidDestination(eng::NavMeshAgent* agent, const glm::vec3& destination) {
    eng::NavMeshPath path;
    if (agent->CalculatePath(destination, path) && !path.corners().empty()) return path.corners().back();
    eng::NavMeshHit hit;
    // The second try searches around the destination; at speed 3 the radius is 6.
    if (eng::NavMesh::SamplePosition(destination, hit, agent->speed() * 2, eng::NavMesh::AllAreas) &&
        agent->CalculatePath(hit.position, path) && !path.corners().empty())
        return path.corners().back();
    return agent->transform()->position();
}

void Extensions::ResetMovement(eng::NavMeshAgent* agent) {
    agent->ResetPath();
    agent->SetVelocity(glm::vec3(0));
}

std::string Extensions::ReplaceAll(std::string text, std::string_view placeholder, std::string_view value) {
    // An empty placeholder matches at every position, so the loop would never end.
    if (placeholder.empty()) return text;
    // The search resumes after the inserted value: "aa" with "a" replaced by "ab" becomes "abab".
    for (size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
    return text;
}
