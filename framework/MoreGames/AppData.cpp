/*
 * Turns the JSON catalogue into static tables (apps, relations by build name, address templates by
 * store name) and answers lookups from them. GetAllApps reads the text asset while the app list is
 * empty, and FindApp goes through it, so the first lookup loads the catalogue. GetVersionId and
 * GetApps take a build name, find its relation in AllBuilds, and use the relation's Full or Free
 * name as the key into an app's StoreDatas. Pointers and references into the tables hold only
 * until the next ReadCatalogue or Clear.
 */
#include "framework/MoreGames/AppData.h"

#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"
#include "engine/resources/TextAsset.h"
#include "engine/serialization/BoundedJson.h"
#include "framework/Application/EntryPointBase.h"

#include <nlohmann/json.hpp>

namespace BrightloomLib {
namespace {

using Json = nlohmann::json;

// Store name -> address template, from the catalogue and from outside it (the overrides win).
std::map<std::string, std::string, std::less<>> StoreAddresses;
// Kept apart from StoreAddresses because ReadCatalogue empties that map: an override set before
// the first read survives it.
std::map<std::string, std::string, std::less<>> StoreAddressOverrides;

std::string RootShortName() {
    const EntryPointBase* root = EntryPointBase::Current.Get();
    return root ? root->ShortName : std::string();
}

// Empty without a root. ReadRelations enters no relation under an empty name, so relation lookups
// then find nothing.
std::string RootBuildName() {
    const EntryPointBase* root = EntryPointBase::Current.Get();
    return root ? root->BuildName : std::string();
}

// A key of the wrong type is left out with a warning naming it, so one bad entry does not cost the catalogue.
void ReadString(const Json& object, const char* key, std::string& target, const std::string& where) {
    const auto found = object.find(key);
    if (found == object.end())
        return;
    if (found->is_string())
        target = found->get<std::string>();
    else
        engine::Log::Warning("AppsData: " + where + "." + key + " is not a string; left out");
}

// Strings are appended in catalogue order and a bad item costs only itself: ["a", 5, "b"] gives a
// and b with one warning.
void ReadStrings(const Json& object, const char* key, std::vector<std::string>& target, const std::string& where) {
    const auto found = object.find(key);
    if (found == object.end())
        return;
    if (!found->is_array()) {
        engine::Log::Warning("AppsData: " + where + "." + key + " is not a list of strings; left out");
        return;
    }
    for (const Json& item : *found) {
        if (item.is_string())
            target.push_back(item.get<std::string>());
        else
            engine::Log::Warning("AppsData: " + where + "." + key + " holds a value that is not a string; left out");
    }
}

// A value that is not an object still gives an entry, with every field empty, so ReadApps keeps
// the build's key in StoreDatas and a lookup of that build succeeds with empty data.
AppBuildData ReadBuildData(const Json& object, const std::string& where) {
    AppBuildData data;
    if (!object.is_object()) {
        engine::Log::Warning("AppsData: " + where + " is not an object; left empty");
        return data;
    }
    ReadString(object, "id", data.Id, where);
    ReadString(object, "icon", data.Icon, where);
    ReadString(object, "name", data.Name, where);
    ReadString(object, "redirectId", data.RedirectId, where);
    ReadStrings(object, "otherApps", data.OtherApps, where);
    ReadStrings(object, "relatedApps", data.RelatedApps, where);
    ReadStrings(object, "promo", data.Promo, where);
    ReadStrings(object, "languages", data.Languages, where);
    return data;
}

void ReadRelations(const Json& relations) {
    for (std::size_t i = 0; i < relations.size(); ++i) {
        const Json& object = relations[i];
        const std::string where = "buldsRelations[" + std::to_string(i) + "]";
        if (!object.is_object()) {
            engine::Log::Warning("AppsData: " + where + " is not an object; left out");
            continue;
        }
        BuildsRelation relation;
        std::string full;
        std::string free;
        ReadString(object, "full", full, where);
        ReadString(object, "free", free, where);
        ReadString(object, "platform", relation.Platform, where);
        ReadString(object, "storeName", relation.StoreName, where);
        relation.Full = full;
        relation.Free = free;
        // Each non-empty name gets its own copy of the relation: with full "a" and free "b",
        // looking up either name gives the same pair. A later relation that names the same build
        // replaces the entry under that name alone.
        if (!full.empty())
            BuildsRelation::AllBuilds[full] = relation;
        if (!free.empty())
            BuildsRelation::AllBuilds[free] = relation;
    }
}

void ReadApps(const Json& apps) {
    for (std::size_t i = 0; i < apps.size(); ++i) {
        const Json& object = apps[i];
        const std::string where = "apps[" + std::to_string(i) + "]";
        if (!object.is_object()) {
            engine::Log::Warning("AppsData: " + where + " is not an object; left out");
            continue;
        }
        AppData app;
        // Apart from shortName and default, each key is taken as a build name, so a new build in
        // the catalogue needs no change here.
        for (const auto& [key, value] : object.items()) {
            if (key == "shortName")
                ReadString(object, "shortName", app.ShortName, where);
            else if (key == "default")
                app.DefaultData = ReadBuildData(value, where + ".default");
            else
                app.StoreDatas[key] = ReadBuildData(value, where + "." + key);
        }
        AppData::AllAppsData.push_back(std::move(app));
    }
}

void ReadAddresses(const Json& addresses) {
    for (const auto& [store, value] : addresses.items()) {
        if (value.is_string())
            StoreAddresses[store] = value.get<std::string>();
        else
            engine::Log::Warning("AppsData: storeAddresses." + store + " is not a string; left out");
    }
}

// Contains is asked before Load, so a store without the asset gives an empty text, which
// GetAllApps reports as a catalogue not found.
std::string ReadCatalogueText() {
    engine::ResourceStore* store = engine::ResourceStore::TryCurrent();
    if (!store || !store->Contains(AppData::AppsDataJson, engine::TextAsset::AssetTypeName))
        return {};
    engine::TextAsset* asset = store->Load<engine::TextAsset>(AppData::AppsDataJson);
    return asset ? std::string(asset->Text()) : std::string();
}

} // namespace

std::vector<AppData> AppData::AllAppsData;

// Unlike ReadCatalogue this drops the overrides too, so they must be set again afterwards.
void AppData::Clear() {
    AllAppsData.clear();
    BuildsRelation::AllBuilds.clear();
    StoreAddresses.clear();
    StoreAddressOverrides.clear();
}

// The tables are emptied before parsing, so a failed read leaves nothing of the earlier catalogue
// behind.
bool AppData::ReadCatalogue(std::string_view text) {
    BuildsRelation::AllBuilds.clear();
    AllAppsData.clear();
    StoreAddresses.clear();
    Json json;
    std::string parseError;
    // A parse error is kept, not passed on: json stays null, arrayAt then finds neither list, and
    // the single error below reports the parser's message in place of the missing lists.
    try {
        json = engine::ParseBoundedJson(text);
    } catch (const std::exception& error) {
        parseError = error.what();
    }
    const auto arrayAt = [&](const char* key) {
        const auto found = json.is_object() ? json.find(key) : json.end();
        return found != json.end() && found->is_array() ? &*found : nullptr;
    };
    // The spelling of this key is part of the catalogue's format: the match is exact, and a
    // catalogue without the key is refused as a whole.
    const Json* relations = arrayAt("buldsRelations");
    const Json* apps = arrayAt("apps");
    if (!relations || !apps) {
        engine::Log::Error(std::string("Can not read AppsDataJson:") + std::string(AppsDataJson) + ": " +
                           (!parseError.empty() ? parseError : "\"buldsRelations\" and \"apps\" must be lists"));
        return false;
    }
    ReadRelations(*relations);
    ReadApps(*apps);
    // The addresses are optional: without them the read still succeeds, and StoreAddress has only
    // the overrides to go by.
    if (const auto addresses = json.find("storeAddresses"); addresses != json.end() && addresses->is_object())
        ReadAddresses(*addresses);
    return true;
}

// An empty list is the mark for "not read yet", so a failed read is tried again on the next call,
// and so is a catalogue whose apps list is empty.
const std::vector<AppData>& AppData::GetAllApps() {
    if (!AllAppsData.empty())
        return AllAppsData;
    // Without a mounted store nothing can be found, and the store says so itself where that matters.
    const engine::ResourceStore* store = engine::ResourceStore::TryCurrent();
    if (!store || !store->IsMounted())
        return AllAppsData;
    const std::string text = ReadCatalogueText();
    if (text.empty()) {
        engine::Log::Error(std::string("Can not find AppsDataJson:") + std::string(AppsDataJson));
        return AllAppsData;
    }
    // The result needs no check: on failure ReadCatalogue has logged the reason and left the list
    // empty, and that list is the answer.
    ReadCatalogue(text);
    return AllAppsData;
}

// When two apps share a short name the first one wins. The pointer refers into AllAppsData, so it
// must not be kept across a new read or Clear.
const AppData* AppData::FindApp(std::string_view shortName) {
    for (const AppData& app : GetAllApps())
        if (app.ShortName == shortName)
            return &app;
    return nullptr;
}

std::optional<AppBuildData> AppData::GetAppBuildData(std::string_view shortName) {
    return GetAppBuildData(shortName, RootBuildName());
}

// Only an exact build entry counts: DefaultData does not stand in for a missing build or for its
// empty fields. The answer is a copy, so it outlives a new read.
std::optional<AppBuildData> AppData::GetAppBuildData(std::string_view shortName, std::string_view buildName) {
    const AppData* app = FindApp(shortName);
    if (!app) {
        engine::Log::Warning("Can not find app in AppData.");
        return std::nullopt;
    }
    const auto entry = app->StoreDatas.find(buildName);
    if (entry == app->StoreDatas.end()) {
        engine::Log::Warning("Can not find build " + std::string(buildName));
        return std::nullopt;
    }
    return entry->second;
}

// Gives the plain Id, so a RedirectId has no effect here, while GetVersionId answers with
// StoreId() and follows it.
std::string AppData::GetIdByShortName(std::string_view shortName) {
    const std::optional<AppBuildData> data = GetAppBuildData(shortName);
    return data ? data->Id : std::string();
}

std::string AppData::GetId() {
    return GetIdByShortName(RootShortName());
}

// The current build's relation gives a build name, and the app's entry under that name gives the
// id. If the root's build is "b_free" and its relation has Full "b_full", the Full selector gives
// the store id of the app's "b_full" entry. A gap at any step gives an empty string.
std::string AppData::GetVersionId(std::string_view appShortName, RelationSelector selector) {
    // Called for its effect: the same read fills AllBuilds, which is needed here before FindApp
    // would start that read.
    if (BuildsRelation::AllBuilds.empty())
        GetAllApps();
    const auto relation = BuildsRelation::AllBuilds.find(RootBuildName());
    if (relation == BuildsRelation::AllBuilds.end())
        return {};
    const std::string& build = relation->second.*selector;
    const AppData* app = build.empty() ? nullptr : FindApp(appShortName);
    if (!app)
        return {};
    const auto entry = app->StoreDatas.find(build);
    return entry == app->StoreDatas.end() ? std::string() : entry->second.StoreId();
}

std::string AppData::GetFreeVersionId(std::string_view appShortName) {
    return GetVersionId(appShortName, &BuildsRelation::Free);
}

std::string AppData::GetFullVersionId() {
    return GetFullVersionId(RootShortName());
}

std::string AppData::GetFullVersionId(std::string_view appShortName) {
    return GetVersionId(appShortName, &BuildsRelation::Full);
}

// The free build is preferred; the full one is asked for only when the free one gives no id.
std::string AppData::GetAnyVersionId(std::string_view appShortName) {
    std::string free = GetFreeVersionId(appShortName);
    return free.empty() ? GetFullVersionId(appShortName) : free;
}

std::vector<AppBuildData> AppData::GetRelatedApps() {
    return GetApps(RootShortName(), RootBuildName(), [](const AppBuildData& data) { return data.RelatedApps; });
}

std::vector<AppBuildData> AppData::GetOtherApps() {
    return GetApps(RootShortName(), RootBuildName(), [](const AppBuildData& data) { return data.OtherApps; });
}

// Despite its name, `store` is a build name: it is the key into StoreDatas and AllBuilds, not a
// relation's StoreName.
std::vector<AppBuildData> AppData::GetApps(std::string_view currentApp, std::string_view store,
                                           const ListSelector& selector) {
    const AppData* app = FindApp(currentApp);
    if (!app) {
        engine::Log::Error("Can not find application:'" + std::string(currentApp) +
                           "' Insert correct shortName for Application.");
        return {};
    }
    if (store.empty()) {
        engine::Log::Error("Insert correct store name for Application.");
        return {};
    }
    // A build's own list replaces the default one as a whole, and only when it holds something:
    // default {a, b} with own {c} gives {c}, while an empty own list leaves {a, b}.
    std::vector<std::string> names = selector(app->DefaultData);
    if (const auto entry = app->StoreDatas.find(store); entry != app->StoreDatas.end()) {
        std::vector<std::string> own = selector(entry->second);
        if (!own.empty())
            names = std::move(own);
    }
    std::vector<AppBuildData> apps;
    for (const std::string& name : names) {
        // The lookup does not disturb `app`: the list already holds an app, so GetAllApps returns
        // it without reading again.
        const AppData* listed = FindApp(name);
        if (!listed) {
            engine::Log::Warning("Can not find app: " + name);
            continue;
        }
        const auto relation = BuildsRelation::AllBuilds.find(store);
        if (relation == BuildsRelation::AllBuilds.end()) {
            engine::Log::Warning("Can not find store: " + std::string(store));
            continue;
        }
        // Null when the relation names no such build or the listed app has no entry for it.
        const auto entryFor = [&](const std::string& build) -> const AppBuildData* {
            if (build.empty())
                return nullptr;
            const auto found = listed->StoreDatas.find(build);
            return found == listed->StoreDatas.end() ? nullptr : &found->second;
        };
        const AppBuildData* full = entryFor(relation->second.Full);
        const AppBuildData* free = entryFor(relation->second.Free);
        // The free build is opened whenever the app has an entry for it, even one without ids; the
        // check below then drops the app instead of falling back to the full build.
        const AppBuildData* opened = free ? free : full;
        // Name and icon follow another order than the id: default data, then the full build, then
        // the free one. With no default name, full "Chess" and free "Chess Lite", the item is
        // called "Chess" but carries the free build's id.
        const auto chosen = [&](std::string AppBuildData::*field) {
            if (!(listed->DefaultData.*field).empty())
                return listed->DefaultData.*field;
            if (full && !(full->*field).empty())
                return full->*field;
            return free ? free->*field : std::string();
        };
        // Only these three fields are filled. Id already has the redirect applied, so a caller can
        // link to it directly.
        AppBuildData item;
        item.Id = opened ? opened->StoreId() : std::string();
        item.Name = chosen(&AppBuildData::Name);
        item.Icon = chosen(&AppBuildData::Icon);
        if (item.Id.empty() || item.Name.empty() || item.Icon.empty()) {
            engine::Log::Warning("Incorrect app data: icon=" + item.Icon + " id=" + item.Id + " name=" + item.Name +
                                 " Maybe this application is not published in this store.");
            continue;
        }
        apps.push_back(std::move(item));
    }
    return apps;
}

// Finds the app by the Id of any of its builds, then takes the languages from `buildName`, which
// may be a different build. The first match settles the answer: if that app lacks the build, no
// further app is tried.
std::optional<std::vector<std::string>> AppData::GetLanguages(std::string_view id, std::string_view buildName) {
    for (const AppData& app : GetAllApps()) {
        for (const auto& [build, data] : app.StoreDatas) {
            if (data.Id != id)
                continue;
            std::optional<AppBuildData> entry = GetAppBuildData(app.ShortName, buildName);
            if (!entry)
                return std::nullopt;
            return entry->Languages;
        }
    }
    engine::Log::Warning("Can not find app in AppData.");
    return std::nullopt;
}

std::string AppData::StoreAddress(std::string_view storeId) {
    if (BuildsRelation::AllBuilds.empty())
        GetAllApps();
    const auto relation = BuildsRelation::AllBuilds.find(RootBuildName());
    if (relation == BuildsRelation::AllBuilds.end() || storeId.empty())
        return {};
    const std::string& store = relation->second.StoreName;
    std::string address;
    if (const auto own = StoreAddressOverrides.find(store); own != StoreAddressOverrides.end())
        address = own->second;
    else if (const auto listed = StoreAddresses.find(store); listed != StoreAddresses.end())
        address = listed->second;
    constexpr std::string_view Placeholder = "{id}";
    // Only the first placeholder is replaced, so "page-{id}" with the id "42" gives "page-42". A
    // template without one cannot lead to a particular app and counts as no address.
    const std::size_t at = address.find(Placeholder);
    if (at == std::string::npos)
        return {};
    return address.replace(at, Placeholder.size(), storeId);
}

// Works before the catalogue is read and for a store it does not list, because the name is not
// checked here.
void AppData::SetStoreAddressTemplate(std::string_view storeName, std::string addressTemplate) {
    if (addressTemplate.empty())
        StoreAddressOverrides.erase(std::string(storeName));
    else
        StoreAddressOverrides[std::string(storeName)] = std::move(addressTemplate);
}

} // namespace BrightloomLib
