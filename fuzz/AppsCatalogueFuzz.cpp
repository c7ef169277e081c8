// The catalogue of other apps is a text asset of the pack, which a player may replace. Any bytes must read as a
// catalogue or be refused leaving it empty, and every lookup over what was read (by the names in it) must end
// without an exception, giving only list entries the more-apps view can show.
#include "engine/core/Log.h"
#include "framework/MoreGames/AppData.h"
#include "framework/MoreGames/BuildsRelation.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using BrightloomLib::AppBuildData;
using BrightloomLib::AppData;

constexpr std::size_t LookedUp = 8;

void CheckShowable(const std::vector<AppBuildData>& apps) {
    for (const AppBuildData& app : apps)
        if (app.Id.empty() || app.Name.empty() || app.Icon.empty())
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool muted = (engine::Log::SetStandardErrorEnabled(false), true);
    (void)muted;
    AppData::Clear();
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    if (!AppData::ReadCatalogue(json)) {
        if (!AppData::AllAppsData.empty() || !BrightloomLib::BuildsRelation::AllBuilds.empty())
            std::abort();
        return 0;
    }
    // A copy: the lookups below must not change what was read. A few names of each kind reach every branch; all of
    // them would make a large input quadratic or worse.
    const std::vector<AppData> apps = AppData::AllAppsData;
    std::vector<std::string> builds;
    for (const auto& [build, relation] : BrightloomLib::BuildsRelation::AllBuilds)
        if (builds.size() < LookedUp)
            builds.push_back(build);
    for (std::size_t i = 0; i < std::min(apps.size(), LookedUp); ++i) {
        const AppData& app = apps[i];
        for (const std::string& build : builds) {
            CheckShowable(AppData::GetApps(app.ShortName, build, [](const AppBuildData& d) { return d.OtherApps; }));
            CheckShowable(AppData::GetApps(app.ShortName, build, [](const AppBuildData& d) { return d.RelatedApps; }));
            AppData::GetAppBuildData(app.ShortName, build);
        }
        std::size_t entries = 0;
        for (auto entry = app.StoreDatas.begin(); entry != app.StoreDatas.end() && entries < LookedUp;
             ++entry, ++entries) {
            AppData::GetLanguages(entry->second.Id, entry->first);
            AppData::StoreAddress(entry->second.StoreId());
        }
        AppData::GetAnyVersionId(app.ShortName);
    }
    if (AppData::AllAppsData.size() != apps.size())
        std::abort();
    return 0;
}
