#pragma once

#include <map>
#include <string>

namespace BrightloomLib {

// The full and the free build of one store, entered in AllBuilds under both build names.
struct BuildsRelation {
    std::string Full;
    std::string Free;
    std::string Platform;
    std::string StoreName;

    // Filled from the catalogue when it is read (AppData::GetAllApps). Main thread only.
    static std::map<std::string, BuildsRelation, std::less<>> AllBuilds;
};

} // namespace BrightloomLib
