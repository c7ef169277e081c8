#pragma once

#include <string>
#include <string_view>

namespace BrightloomLib {

// The maker's publisher name and the store listings of its apps; settings, not code.
struct PublisherLinks {
    static constexpr std::string_view PublisherName = "Brightloom";
    // The Amazon appstore lists every app of the publisher of the app `appId`.
    static std::string AmazonAppList(std::string_view appId);
    // A Google Play search for the publisher's apps.
    static std::string GooglePlaySearch(std::string_view publisherName);
};

} // namespace BrightloomLib
