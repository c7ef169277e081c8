#pragma once

#include "framework/MoreGames/AppBuildData.h"
#include "framework/MoreGames/BuildsRelation.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BrightloomLib {

// The maker's catalogue of apps and their store builds, read once from the text asset "AppsData" on first use.
// Where an argument is left out, the root's ShortName or BuildName stands for it. Lookups that find nothing log
// a warning or an error and give an empty answer; a missing or unreadable catalogue leaves everything empty, and
// the next use tries again. The catalogue also gives, per store name, the address template of a store page
// ("{id}" stands for the store id) that platforms without a store app of their own open. Main thread only.
class AppData {
public:
    static constexpr std::string_view AppsDataJson = "AppsData";
    static std::vector<AppData> AllAppsData;

    using ListSelector = std::function<std::vector<std::string>(const AppBuildData&)>;
    using RelationSelector = std::string BuildsRelation::*;

    std::map<std::string, AppBuildData, std::less<>> StoreDatas;
    std::string ShortName;
    AppBuildData DefaultData;

    static const std::vector<AppData>& GetAllApps();
    // Reads `json` as the catalogue in place of what was read; false (logged, everything empty) when it is not one.
    static bool ReadCatalogue(std::string_view json);
    // Forgets the catalogue and the address overrides (tests, and a root started again).
    static void Clear();

    static std::string GetId();
    static std::string GetIdByShortName(std::string_view shortName);
    static std::optional<AppBuildData> GetAppBuildData(std::string_view shortName);
    static std::optional<AppBuildData> GetAppBuildData(std::string_view shortName, std::string_view buildName);
    static std::string GetVersionId(std::string_view appShortName, RelationSelector selector);
    static std::string GetFreeVersionId(std::string_view appShortName);
    static std::string GetFullVersionId();
    static std::string GetFullVersionId(std::string_view appShortName);
    static std::string GetAnyVersionId(std::string_view appShortName);
    static std::vector<AppBuildData> GetRelatedApps();
    static std::vector<AppBuildData> GetOtherApps();
    static std::vector<AppBuildData> GetApps(std::string_view currentApp, std::string_view store,
                                             const ListSelector& selector);
    static std::optional<std::vector<std::string>> GetLanguages(std::string_view id, std::string_view buildName);

    // The web address of `storeId`'s page in the store of the current build; empty when that store has no
    // address template (or the build no store).
    static std::string StoreAddress(std::string_view storeId);
    // An address template that wins over the catalogue's for that store (the parent config file's store-url);
    // an empty one gives the catalogue's back.
    static void SetStoreAddressTemplate(std::string_view storeName, std::string addressTemplate);

private:
    static const AppData* FindApp(std::string_view shortName);
};

} // namespace BrightloomLib
