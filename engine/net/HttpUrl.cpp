#include "engine/net/HttpUrl.h"

#include <cctype>

namespace eng {

std::optional<HttpUrl> HttpUrl::Parse(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return std::nullopt;
    size_t colon = text.find("://");
    if (colon == std::string_view::npos) return std::nullopt;
    HttpUrl url;
    for (char c : text.substr(0, colon))
        url.scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (url.scheme != "http" && url.scheme != "https") return std::nullopt;

    std::string_view rest = text.substr(colon + 3);
    // The fragment goes first, so that a '/' or '?' inside it is not taken for the start of the
    // path.
    if (size_t hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);
    size_t pathStart = rest.find_first_of("/?");
    std::string_view authority = rest.substr(0, pathStart);
    if (authority.empty() || authority.find('@') != std::string_view::npos || authority.front() == ':')
        return std::nullopt;
    url.origin = url.scheme + "://" + std::string(authority);
    url.path = pathStart == std::string_view::npos ? "/" : std::string(rest.substr(pathStart));
    if (url.path.front() == '?') url.path.insert(url.path.begin(), '/');
    return url;
}

}  // namespace eng
