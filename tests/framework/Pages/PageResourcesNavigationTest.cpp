/*
 * Follows one image of a page through a visit and the way back, to pin down when it is loaded and
 * released. The fake loader writes into the same journal as the page events, so each expectation
 * shows exactly between which events a load or unload falls. The image must be on the widget
 * during the visit and gone from both widget and loader after it.
 */
#include "framework/Pages/ResourcesLoaderSettingsWidgets.h"
#include "tests/framework/support/FakeResourcesLoader.h"
#include "tests/framework/support/StartUpFixture.h"
#include "widgets/core/TextureWidget.h"

#include <gtest/gtest.h>

namespace BrightloomLib::testing {
namespace {

class PageResourcesNavigationTest : public StartUpFixture {};

// The three flags decide whether activation or the page's navigation events load and release its images; the
// loader's calls land in the journal between the page events.
TEST_F(PageResourcesNavigationTest, TheFlagsChooseActivationOrNavigation) {
    using Lines = std::vector<std::string>;
    struct Case {
        const char* Name;
        bool LoadOnEnable;
        bool UnloadOnDisable;
        bool UnloadOnNavigateFromCompleted;
        Lines There;
        Lines Back;
    };
    // With activation the load comes before any event, because the page is switched on first, and
    // the unload comes last, when the page is switched off after the slide. With navigation the
    // load follows the page's OnNavigatedTo, and the last flag moves the unload from
    // OnNavigatedFrom to OnNavigatedFromCompleted.
    const Case cases[] = {
        {"activation (the defaults)",
         true,
         true,
         false,
         {"Load Art/bg", "Start.OnNavigatedFrom", "Second.OnNavigatedTo(none)", "Start.OnNavigatedFromCompleted",
          "Second.OnNavigatedToCompleted"},
         {"Second.OnNavigatedFrom", "Start.OnNavigatedTo(none)", "Second.OnNavigatedFromCompleted",
          "Start.OnNavigatedToCompleted", "Unload Art/bg"}},
        {"navigation, released as the slide starts",
         false,
         false,
         false,
         {"Start.OnNavigatedFrom", "Second.OnNavigatedTo(none)", "Load Art/bg", "Start.OnNavigatedFromCompleted",
          "Second.OnNavigatedToCompleted"},
         {"Second.OnNavigatedFrom", "Unload Art/bg", "Start.OnNavigatedTo(none)", "Second.OnNavigatedFromCompleted",
          "Start.OnNavigatedToCompleted"}},
        {"navigation, released once the slide ends",
         false,
         false,
         true,
         {"Start.OnNavigatedFrom", "Second.OnNavigatedTo(none)", "Load Art/bg", "Start.OnNavigatedFromCompleted",
          "Second.OnNavigatedToCompleted"},
         {"Second.OnNavigatedFrom", "Start.OnNavigatedTo(none)", "Second.OnNavigatedFromCompleted", "Unload Art/bg",
          "Start.OnNavigatedToCompleted"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Launch({});
        auto loader = std::make_shared<FakeResourcesLoader>();
        loader->Known = {"Art/bg"};
        loader->Note = [this](const std::string& line) { journal.Add(line); };
        EntryPointBase::ResourcesLoader = loader;
        engine::SceneObject& page = Page("Second").GetSceneObject();
        auto& widget = engine::SceneObject::Create("Background", &page).AddComponent<widgets::TextureWidget>();
        auto& settings = page.AddComponent<ResourcesLoaderSettingsWidgets>();
        // The second page is still inactive here, so the flags and the image list are in place
        // before its first activation.
        settings.LoadOnEnable = c.LoadOnEnable;
        settings.UnloadOnDisable = c.UnloadOnDisable;
        settings.UnloadOnNavigateFromCompleted = c.UnloadOnNavigateFromCompleted;
        AssetToLoad background;
        // The path keeps its extension, while the loader knows and reports the image as Art/bg.
        background.Path = "Art/bg.png";
        background.ObjectsToLoading.push_back({engine::Ref<engine::Component>(&widget)});
        settings.ImagesToLoad.push_back(background);
        // Lets the start page's own navigation finish, then drops its lines.
        SettleNavigation();
        journal.Take();

        // Loaded reports are left out: they depend on the load wait and not on the flags under
        // test.
        auto pageEventsAndLoads = [this] {
            Lines lines;
            for (const std::string& line : journal.Take())
                if (line.find("OnOnPageLoaded") == std::string::npos)
                    lines.push_back(line);
            return lines;
        };
        Controller().NavitageTo(&Page("Second"));
        SettleNavigation();
        EXPECT_EQ(pageEventsAndLoads(), c.There);
        // The widget has to show the very texture the loader holds, and the next check makes sure
        // that the two are not equal merely by both being null.
        EXPECT_EQ(widget.Texture.Get(), loader->Loaded("Art/bg"));
        EXPECT_TRUE(widget.Texture);

        Controller().GoBack();
        SettleNavigation();
        EXPECT_EQ(pageEventsAndLoads(), c.Back);
        EXPECT_FALSE(widget.Texture);
        EXPECT_EQ(loader->Loaded("Art/bg"), nullptr) << "the page's image is freed once it is left";
        Restart();
    }
}

} // namespace
} // namespace BrightloomLib::testing
