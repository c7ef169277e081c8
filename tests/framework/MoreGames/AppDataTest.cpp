/*
 * Exercises the app catalogue, from parsing its JSON to looking up ids, languages, app lists and
 * store addresses. The fixture loads one catalogue into static state and names the running app and
 * build. The tests then steer the lookups by changing BuildName, because calls that take no build
 * resolve through the relation of the current one. Some tests read a second catalogue, which
 * replaces the first, and tear-down clears the static data again.
 */
#include "framework/MoreGames/AppData.h"

#include "engine/core/Log.h"
#include "tests/framework/support/StartUpFixture.h"

#include <gtest/gtest.h>

namespace BrightloomLib::testing {
namespace {

// The entries are chosen for their gaps: "ghost" is listed but has no entry, "noicon" has no icon,
// "redirected" carries a redirectId, and the samsung relation has no free build. The key
// buldsRelations has to stay as spelled, since the reader accepts the relations under it.
constexpr const char* Catalogue = R"({
  "buldsRelations": [
    {"full": "googlePlayFull", "free": "googlePlayFree", "platform": "android", "storeName": "googlePlay"},
    {"full": "samsungFull", "platform": "android", "storeName": "samsung"}
  ],
  "apps": [
    {"shortName": "gridgami",
     "default": {"relatedApps": ["paint", "ghost"], "otherApps": ["music", "noicon", "redirected"]},
     "googlePlayFull": {"id": "g.full", "languages": ["en", "de"]},
     "samsungFull": {"id": "g.samsung", "relatedApps": ["music"]}},
    {"shortName": "paint", "default": {"name": "Paint", "icon": "icon_paint"},
     "googlePlayFree": {"id": "p.free"}, "googlePlayFull": {"id": "p.full"}, "samsungFull": {"id": "p.samsung"}},
    {"shortName": "music", "googlePlayFull": {"id": "m.full", "name": "Music", "icon": "icon_music"},
     "samsungFull": {"id": "m.samsung", "name": "Music S", "icon": "icon_music_s"}},
    {"shortName": "noicon", "default": {"name": "No icon"}, "googlePlayFull": {"id": "n.full"}},
    {"shortName": "redirected", "default": {"name": "R", "icon": "icon_r"},
     "googlePlayFree": {"id": "r.free", "redirectId": "r.elsewhere"}, "googlePlayFull": {"id": "r.full"}},
    {"shortName": "kitbox", "default": {"name": "Kitbox", "icon": "icon_kitbox"}, "googlePlayFull": {"id": "k.full"}}
  ]
})";

class AppDataTest : public StartUpFixture {
protected:
    void SetUp() override {
        StartUpFixture::SetUp();
        app = &Build({});
        app->ShortName = "gridgami";
        app->BuildName = "googlePlayFull";
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // catalogue that was not read.
        ASSERT_TRUE(AppData::ReadCatalogue(Catalogue));
    }
    void TearDown() override {
        // The data is static and outlives the fixture, so it would otherwise still be there for
        // the next test.
        AppData::Clear();
        StartUpFixture::TearDown();
    }
    // Joins id, name and icon so that one comparison covers the order of the list and the source
    // of each field. In "p.free/Paint/icon_paint" the id comes from the build's own entry, the
    // name and icon from the app's default entry.
    static std::vector<std::string> Ids(const std::vector<AppBuildData>& apps) {
        std::vector<std::string> ids;
        for (const AppBuildData& data : apps)
            ids.push_back(data.Id + "/" + data.Name + "/" + data.Icon);
        return ids;
    }
    ApplicationBase* app = nullptr;
};

TEST_F(AppDataTest, ABuildPairMakesBothNamesFindTheSameRelation) {
    const BuildsRelation& full = BuildsRelation::AllBuilds.at("googlePlayFull");
    const BuildsRelation& free = BuildsRelation::AllBuilds.at("googlePlayFree");
    EXPECT_EQ(full.Full, "googlePlayFull");
    EXPECT_EQ(full.Free, "googlePlayFree");
    EXPECT_EQ(free.Full, full.Full);
    EXPECT_EQ(free.StoreName, "googlePlay");
    EXPECT_EQ(BuildsRelation::AllBuilds.at("samsungFull").Free, "");
    // The samsung relation has an empty free name, which must not become a key of its own.
    EXPECT_FALSE(BuildsRelation::AllBuilds.contains(""));
}

TEST_F(AppDataTest, IdsOfThisAppAndOfOtherAppsByBuild) {
    EXPECT_EQ(AppData::GetId(), "g.full");
    EXPECT_EQ(AppData::GetFullVersionId(), "g.full");
    // The current build googlePlayFull leads to its relation, whose free name googlePlayFree
    // selects the entry of paint, giving p.free.
    EXPECT_EQ(AppData::GetFreeVersionId("paint"), "p.free");
    EXPECT_EQ(AppData::GetFullVersionId("paint"), "p.full");
    // A redirectId takes precedence over the id of the same entry, here r.elsewhere over r.free.
    EXPECT_EQ(AppData::GetFreeVersionId("redirected"), "r.elsewhere");
    // The music app has no free entry for this store, so the lookup falls back to the full one.
    EXPECT_EQ(AppData::GetAnyVersionId("music"), "m.full");
    EXPECT_EQ(AppData::GetFreeVersionId("unknown"), "");
    app->BuildName = "samsungFull";
    EXPECT_EQ(AppData::GetFreeVersionId("paint"), "") << "the samsung pair has no free build";
    EXPECT_EQ(AppData::GetAnyVersionId("paint"), "p.samsung");
    // A build without a relation has neither a full nor a free name to look under, so the answer
    // is empty.
    app->BuildName = "nowhere";
    EXPECT_EQ(AppData::GetFullVersionId("paint"), "");
}

TEST_F(AppDataTest, LookupsThatFindNothingWarnAndAnswerNone) {
    engine::LogCapture log;
    EXPECT_FALSE(AppData::GetAppBuildData("nobody", "googlePlayFull"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Can not find app in AppData."));
    EXPECT_FALSE(AppData::GetAppBuildData("music", "nookFull"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Can not find build nookFull"));
    EXPECT_EQ(AppData::GetIdByShortName("nobody"), "");
    EXPECT_EQ(AppData::GetLanguages("g.full", "googlePlayFull"), (std::vector<std::string>{"en", "de"}));
    EXPECT_FALSE(AppData::GetLanguages("no.such.id", "googlePlayFull"));
}

TEST_F(AppDataTest, AppListsTakeTheStoresListOrTheDefaultAndLeaveOutIncompleteApps) {
    engine::LogCapture log;
    // The googlePlayFull entry has no relatedApps, so the default list of paint and ghost applies.
    // Paint contributes its free build, while ghost is skipped with a warning.
    EXPECT_EQ(Ids(AppData::GetRelatedApps()), (std::vector<std::string>{"p.free/Paint/icon_paint"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Can not find app: ghost"));
    // From music, noicon and redirected, the first falls back to its full id, the second is
    // dropped for its empty icon, and the third appears under its redirect id.
    EXPECT_EQ(Ids(AppData::GetOtherApps()),
              (std::vector<std::string>{"m.full/Music/icon_music", "r.elsewhere/R/icon_r"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Incorrect app data: icon= id=n.full name=No icon"));
    app->BuildName = "samsungFull";
    // The samsungFull entry brings its own list, which replaces the default one instead of adding
    // to it.
    EXPECT_EQ(Ids(AppData::GetRelatedApps()), (std::vector<std::string>{"m.samsung/Music S/icon_music_s"}));
    app->BuildName = "nookFull";
    log.Clear();
    EXPECT_TRUE(AppData::GetRelatedApps().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Can not find store: nookFull"));
    // The callable picks which list of the app's data is resolved, so the same path serves both
    // related and other apps.
    EXPECT_TRUE(
        AppData::GetApps("nobody", "googlePlayFull", [](const AppBuildData& d) { return d.OtherApps; }).empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can not find application:'nobody'"));
    EXPECT_TRUE(AppData::GetApps("gridgami", "", [](const AppBuildData& d) { return d.OtherApps; }).empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Insert correct store name for Application."));
}

TEST_F(AppDataTest, ABrokenCatalogueLeavesEverythingEmptyAndAWrongTypedKeyIsLeftOut) {
    engine::LogCapture log;
    EXPECT_FALSE(AppData::ReadCatalogue("{\"apps\": [}"));
    // A failed read does not keep the catalogue that the fixture loaded; both static collections
    // end up empty.
    EXPECT_TRUE(AppData::AllAppsData.empty());
    EXPECT_TRUE(BuildsRelation::AllBuilds.empty());
    // It is the absent relations key that fails here, as an empty apps array is accepted when the
    // key is present.
    EXPECT_FALSE(AppData::ReadCatalogue("{\"apps\": []}"));
    EXPECT_TRUE(AppData::ReadCatalogue(R"({"buldsRelations": [], "apps": [
        {"shortName": "a", "default": {"id": 5, "relatedApps": ["b", 3]}}]})"));
    ASSERT_EQ(AppData::AllAppsData.size(), 1u);
    // A value of the wrong type costs just that value: the numeric id stays empty and the 3 is
    // dropped from the list, while "b" is kept and the read succeeds.
    EXPECT_EQ(AppData::AllAppsData[0].DefaultData.Id, "");
    EXPECT_EQ(AppData::AllAppsData[0].DefaultData.RelatedApps, std::vector<std::string>{"b"});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "apps[0].default.id is not a string"));
}

TEST_F(AppDataTest, StoreAddressesComeFromTheCatalogueOrTheOverrideAndNeedTheIdPlace) {
    ASSERT_TRUE(AppData::ReadCatalogue(R"({"buldsRelations": [{"full": "desktop", "storeName": "desktop"}],
        "storeAddresses": {"desktop": "https://a.example.org/{id}"}, "apps": []})"));
    app->BuildName = "desktop";
    EXPECT_EQ(AppData::StoreAddress("x.y"), "https://a.example.org/x.y");
    AppData::SetStoreAddressTemplate("desktop", "https://b.example.org/app?id={id}");
    EXPECT_EQ(AppData::StoreAddress("x.y"), "https://b.example.org/app?id=x.y");
    AppData::SetStoreAddressTemplate("desktop", "https://b.example.org/no-place");
    // An override without {id} gives no address at all; it does not fall back to the catalogue's
    // template.
    EXPECT_EQ(AppData::StoreAddress("x.y"), "");
    AppData::SetStoreAddressTemplate("desktop", "");
    // Setting an empty template removes the override, so the catalogue's address applies again.
    EXPECT_EQ(AppData::StoreAddress("x.y"), "https://a.example.org/x.y");
    EXPECT_EQ(AppData::StoreAddress(""), "");
}

} // namespace
} // namespace BrightloomLib::testing
