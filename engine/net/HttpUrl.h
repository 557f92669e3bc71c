// An http or https address split for the client: the origin it connects to
// and the path it asks for. Addresses with spaces, control characters or user
// names are refused, so nothing from an address can reshape the request.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct HttpUrl {
    std::string scheme;  // "http" or "https", lower case
    std::string origin;  // scheme://host[:port]
    std::string path;    // "/..." with the query, without the fragment

    static std::optional<HttpUrl> Parse(std::string_view text);
};

}  // namespace eng
