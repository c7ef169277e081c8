/*
 * Builds store addresses by joining fixed text with values that have gone through PercentEncoded.
 */
#include "framework/NativePlugins/PublisherLinks.h"

#include <cstdio>

namespace BrightloomLib {
namespace {

// Query values travel percent-encoded, so a name with spaces or '&' stays one value.
std::string PercentEncoded(std::string_view text) {
    std::string encoded;
    for (const char c : text) {
        // Unsigned, so a byte above 127 gives exactly two hex digits: "é" in UTF-8 becomes %C3%A9.
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                           (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '.' || byte == '~';
        if (plain) {
            encoded += c;
        } else {
            // Room for the percent sign, two digits and the terminator.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            encoded += escaped;
        }
    }
    return encoded;
}

} // namespace

std::string PublisherLinks::AmazonAppList(std::string_view appId) {
    return "https://www.amazon.com/gp/mas/dl/android?p=" + PercentEncoded(appId) + "&showAll=1";
}

std::string PublisherLinks::GooglePlaySearch(std::string_view publisherName) {
    // The colon is encoded along with the name, so "Brightloom" travels as pub%3ABrightloom.
    return "https://play.google.com/store/search?q=" + PercentEncoded("pub:" + std::string(publisherName)) + "&c=apps";
}

} // namespace BrightloomLib
