/*
 * Drives the promotion that the back key brings up when the player is about to leave. The fixture
 * writes the app catalogue and banner images to a temporary resource folder and points the XDG
 * data variables at a second folder, where an app counts as installed once its desktop file is
 * there. A test installs apps and marks promotions first, then starts the app with a list of
 * promotion names and presses Escape. The outcome is read from the open banner, the quit request,
 * the opened addresses and the log.
 */
#include "framework/Promotions/PromotionsHelper.h"

#include "engine/core/Log.h"
#include "engine/image/PngCodec.h"
#include "engine/input/InputScript.h"
#include "engine/resources/EngineAssetLoaders.h"
#include "engine/storage/FileSystem.h"
#include "framework/MoreGames/AppData.h"
#include "framework/NativePlugins/DesktopNativePlugin.h"
#include "framework/Pages/UIButtonLockableBase.h"
#include "tests/framework/support/NoticeScene.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace BrightloomLib::testing {
namespace {

// Three sibling apps on the desktop pair; "redirected" opens another id, "nodata" has no desktop build at all.
constexpr const char* Catalogue = R"({
  "buldsRelations": [{"full": "desktop", "free": "desktopFree", "platform": "linux", "storeName": "desktop"}],
  "storeAddresses": {"desktop": "https://store.example.org/app/{id}"},
  "apps": [
    {"shortName": "gridgami", "desktop": {"id": "org.gridgami.Gridgami"}},
    {"shortName": "paint", "desktopFree": {"id": "org.example.PaintFree"}, "desktop": {"id": "org.example.Paint"}},
    {"shortName": "music", "desktop": {"id": "org.example.Music", "redirectId": "org.example.MusicNow"}},
    {"shortName": "nodata", "default": {"id": "org.example.NoData"}},
    {"shortName": "nobanner", "desktop": {"id": "org.example.NoBanner"}}
  ]
})";

class PromotionsHelperTest : public NoticeScene {
protected:
    void SetUp() override {
        // The base fixture is set up first and torn down last, so its engine state surrounds
        // everything done here.
        NoticeScene::SetUp();
        // A resource folder with a banner for every promotion but "nobanner"; no app is installed.
        engine::Image banner(40, 20);
        // "nodata" gets a banner too, so that its test can fail on the missing build data alone.
        for (const char* name : {"paint", "music", "nodata"}) {
            std::filesystem::create_directories(pack.Path() / "Promotion");
            const engine::EncodeResult png = engine::PngCodec::Encode(banner);
            engine::FileSystem::WriteAllBytes(pack.Path() / "Promotion" / (std::string(name) + ".png"), png.Value());
        }
        // The stream is a temporary, closed at the end of the statement, so the catalogue is
        // complete on disk before the mount.
        std::ofstream(pack.Path() / "AppsData.json") << Catalogue;
        // The result is kept so that TearDown unregisters the loaders only if this call registered
        // them.
        registeredLoaders = engine::RegisterEngineAssetLoaders();
        // Mounting comes after the files are written, because a store lists a folder's files when
        // it opens. A failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(resources.Mount(pack.Path()));
        ::setenv("XDG_DATA_HOME", apps.Path().string().c_str(), 1);
        ::setenv("XDG_DATA_DIRS", apps.Path().string().c_str(), 1);
        // Install opens its file with an ofstream, which does not create folders, so this one has
        // to exist beforehand.
        std::filesystem::create_directories(apps.Path() / "applications");
    }
    // Environment variables belong to the whole process; left set, they would point later tests at
    // a folder that is gone.
    void TearDown() override {
        ::unsetenv("XDG_DATA_HOME");
        ::unsetenv("XDG_DATA_DIRS");
        NoticeScene::TearDown();
        if (registeredLoaders)
            engine::UnregisterEngineAssetLoaders();
    }
    // ShortName names the running app in the catalogue and BuildName picks its "desktop" entries.
    // The fields are set between the launch and the simulated time.
    ApplicationBase& Start(std::vector<std::string> promos) {
        ApplicationBase& app = LaunchWithTemplates();
        app.ShortName = "gridgami";
        app.BuildName = "desktop";
        app.ShowPromotion = true;
        app.Promos = std::move(promos);
        RunSeconds(1.1);
        return app;
    }
    // The content is no real desktop entry: the file's name and presence are all that a test
    // supplies.
    void Install(const std::string& id) { std::ofstream(apps.Path() / "applications" / (id + ".desktop")) << "x"; }
    // Key down and key up each get their own frame, so one press takes two frames and a second
    // press counts as a new one.
    void PressBack() {
        engine::InputScript().KeyDown(engine::Key::Escape);
        Frames(1);
        engine::InputScript().KeyUp(engine::Key::Escape);
        Frames(1);
    }
    // Looks the popup up afresh on each call and gives null when none is open.
    NoticeImagePopUp* Banner() { return OpenPopUp<NoticeImagePopUp>(); }

    bool registeredLoaders = false;
    engine::test::TemporaryFolder pack;
    engine::test::TemporaryFolder apps;
};

TEST_F(PromotionsHelperTest, TheBackKeyOffersTheFirstAppNotInstalledAndThenDoesNothingMore) {
    // Only the free build's id of paint is installed; its full id is not. That leaves music as the
    // candidate.
    Install("org.example.PaintFree");
    ApplicationBase& app = Start({"paint", "music"});
    PressBack();
    NoticeImagePopUp* banner = Banner();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->Buttons, 3);
    EXPECT_EQ(banner->MarginPercent, 5);
    EXPECT_FALSE(engine.QuitRequested());
    EXPECT_FALSE(app.BackNavigationByEscape);
    // The same pointer must come back, so the second press neither opens another banner nor quits.
    PressBack();
    EXPECT_EQ(Banner(), banner) << "the back key is ignored while the banner shows";
    EXPECT_FALSE(engine.QuitRequested());
}

TEST_F(PromotionsHelperTest, WithEveryAppInstalledTheBackKeyQuitsAtOnce) {
    // Here paint is present by its full id, and music by its redirect id MusicNow rather than its
    // plain id, so the installed check has to accept both forms.
    Install("org.example.Paint");
    Install("org.example.MusicNow");
    Start({"paint", "music"});
    PressBack();
    EXPECT_EQ(Banner(), nullptr);
    EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(PromotionsHelperTest, CancelMarksThePromotionAndQuits) {
    Start({"paint", "music"});
    PressBack();
    ASSERT_NE(Banner(), nullptr);
    // Capturing starts once the banner is open, so the exact comparison below sees only what the
    // click logs.
    engine::LogCapture log;
    Click(Banner()->CancelButton.Get());
    EXPECT_EQ(log.Messages(engine::LogLevel::Information), std::vector<std::string>{"quit"});
    EXPECT_TRUE(engine.QuitRequested());
    // The mark is what keeps paint from being offered again at the next exit.
    EXPECT_TRUE(options->IsPromoShown("paint"));
}

TEST_F(PromotionsHelperTest, LaterQuitsAndLeavesThePromotionForTheNextExit) {
    Start({"paint", "music"});
    PressBack();
    ASSERT_NE(Banner(), nullptr);
    engine::LogCapture log;
    Click(Banner()->LaterButton.Get());
    EXPECT_EQ(log.Messages(engine::LogLevel::Information), std::vector<std::string>{"quit"});
    EXPECT_TRUE(engine.QuitRequested());
    // Unlike Cancel, Later leaves the mark unset, so the same promotion stays eligible.
    EXPECT_FALSE(options->IsPromoShown("paint"));
}

TEST_F(PromotionsHelperTest, AfterADeclinedPromotionTheNextExitOffersTheNextNameWithItsRedirectId) {
    // With paint marked beforehand, music is next in the list. Its redirectId replaces {id} in the
    // store address, giving a path that ends in org.example.MusicNow.
    options->MarkPromoAsShown("paint");
    Start({"paint", "music"});
    PressBack();
    ASSERT_NE(Banner(), nullptr);
    Click(Banner()->YesButton.Get());
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example.org/app/org.example.MusicNow"});
}

TEST_F(PromotionsHelperTest, YesIsGuardedOpensTheFreeBuildsPageAndQuitsWhenTheAppComesBack) {
    ApplicationBase& app = Start({"paint"});
    PressBack();
    NoticeImagePopUp* banner = Banner();
    ASSERT_NE(banner, nullptr);
    auto* yes = banner->YesButton->GetComponent<UIButtonLockableBase>();
    ASSERT_NE(yes, nullptr);
    EXPECT_TRUE(yes->UseChildLock);
    Click(banner->YesButton.Get());
    // The catalogue has both a free and a full id for paint; the free one goes into the address.
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example.org/app/org.example.PaintFree"});
    EXPECT_TRUE(options->IsPromoShown("paint"));
    // Yes does not quit at once: the quit waits in ReturnFromStoreAction until the player is back
    // from the store.
    EXPECT_FALSE(engine.QuitRequested());
    ASSERT_TRUE(app.ReturnFromStoreAction);
    // The trip to the store is played as focus lost and then regained, with one frame for the app
    // to react.
    engine.SetApplicationFocus(false);
    engine.SetApplicationFocus(true);
    Frames(1);
    EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(PromotionsHelperTest, AMissingBannerGoesBackInsteadOfLeavingTheBackKeyDead) {
    // This app has a desktop entry in the catalogue but no image, so the banner is the only thing
    // lacking.
    Start({"nobanner"});
    engine::LogCapture log;
    PressBack();
    EXPECT_EQ(Banner(), nullptr);
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no banner Promotion/nobanner"));
}

TEST_F(PromotionsHelperTest, MissingBuildDataGoesBackInsteadOfLeavingTheBackKeyDead) {
    // The catalogue gives this app only a "default" entry, so the lookup for the "desktop" build
    // finds nothing although the banner exists.
    Start({"nodata"});
    engine::LogCapture log;
    PressBack();
    EXPECT_EQ(Banner(), nullptr);
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no build data"));
}

} // namespace
} // namespace BrightloomLib::testing
