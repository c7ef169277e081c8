/*
 * Checks an address in two passes, first every byte and then scheme and host, and returns the
 * first reason found against it.
 */
#include "engine/application/UrlPolicy.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

// Only `text` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace

std::string_view UrlPolicy::RefusalReason(std::string_view url) {
    if (url.empty())
        return "the address is empty";
    for (const char c : url) {
        // Unsigned, so bytes from 0x80 up are not mistaken for control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            return "the address holds a control character";
        if (byte == ' ')
            return "the address holds a space";
    }
    std::string_view rest;
    if (StartsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return "only http:// and https:// addresses are opened";
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#')
        return "the address names no host";
    return {};
}

} // namespace engine
