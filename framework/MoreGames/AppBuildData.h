#pragma once

#include <string>
#include <vector>

namespace BrightloomLib {

// One app in one build, as the catalogue gives it; a key the catalogue leaves out stays empty.
struct AppBuildData {
    std::string Id;
    std::string Name;
    std::string Icon;
    // The store id to open instead of Id, when set.
    std::string RedirectId;
    // App short names.
    std::vector<std::string> RelatedApps;
    std::vector<std::string> OtherApps;
    std::vector<std::string> Promo;
    // Language codes.
    std::vector<std::string> Languages;

    // RedirectId when set, else Id: what a store page is opened with.
    const std::string& StoreId() const { return RedirectId.empty() ? Id : RedirectId; }
};

} // namespace BrightloomLib
