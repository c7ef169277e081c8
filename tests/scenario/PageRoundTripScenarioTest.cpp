#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/InputScript.h"
#include "framework/Pages/NavigationController.h"
#include "framework/Pages/PageBase.h"
#include "tests/engine/storage/TemporaryFolder.h"
#include "tests/scenario/InProcessHost.h"
#include "tests/support/GoldenImage.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace gridgami {
namespace {

constexpr int RoundTrips = 10;

// Resident set size of this process in KiB, from /proc; 0 where it cannot be read.
long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:"))
            return std::stol(line.substr(6));
    return 0;
}

// Two pages of the real framework under an app root, drawn from the built pack on the headless renderer at 60
// frames a second: a page is left by the navigation controller's slide, and the page left unloads the unused
// assets when the slide completes, as every navigation of the game does.
class PageRoundTripScenario : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.OpenScene(std::filesystem::path(GRIDGAMI_SCENES_DIR) / "pages/two-pages.json"));
        host.Frames(30);
        ASSERT_NE(Controller(), nullptr);
    }

    static BrightloomLib::NavigationController* Controller() {
        return dynamic_cast<BrightloomLib::NavigationController*>(
            BrightloomLib::EntryPointBase::NavigationController.get());
    }

    std::string ActivePageName() const {
        const BrightloomLib::NavigationControl* page = Controller()->ActivPage();
        return page ? page->GetSceneObject().Name() : "";
    }

    // Runs until the slide has ended and the page reported loaded, then captures the whole screen.
    engine::Image Settle() {
        for (int frame = 0; frame < 120 && Controller()->IsNavigationRan; ++frame)
            host.Frames(1);
        EXPECT_FALSE(Controller()->IsNavigationRan);
        host.Frames(12);
        return host.Renderer.CaptureScreen();
    }

    engine::Image ToSecond() {
        auto* second = host.Engine.LiveScene().Find("Root/Second")->GetComponent<BrightloomLib::PageBase>();
        Controller()->NavitageTo(second->GetLink());
        return Settle();
    }

    // Back as the child goes back: the back key, read by the active page.
    engine::Image BackToFirst() {
        engine::InputScript().KeyDown(engine::Key::Escape);
        host.Frames(1);
        engine::InputScript().KeyUp(engine::Key::Escape);
        return Settle();
    }

    engine::LogCapture log;
    engine::test::TemporaryFolder data;
    test::InProcessHost host{{.Data = data.Path(), .Width = 640, .Height = 400}};
};

TEST_F(PageRoundTripScenario, TenRoundTripsDrawBothPagesUnchangedAndHoldMemorySteady) {
    const engine::Image start = host.Renderer.CaptureScreen();
    EXPECT_TRUE(testing::MatchesGolden(start, "pages/first"));

    const engine::Image second = ToSecond();
    EXPECT_EQ(ActivePageName(), "Second");
    EXPECT_TRUE(testing::MatchesGolden(second, "pages/second"));
    EXPECT_EQ(BackToFirst(), start);
    EXPECT_EQ(ActivePageName(), "First");
    const std::size_t assetsAfterFirst = host.Store.LoadedCount();
    const std::size_t objectsAfterFirst = engine::ObjectTable::LiveCount();
    const long residentAfterFirst = ResidentKiB();
    // Both pages' atlases and textures, which their widgets hold although one page is always hidden.
    EXPECT_GE(assetsAfterFirst, 6u);

    for (int trip = 2; trip <= RoundTrips; ++trip) {
        SCOPED_TRACE("round trip " + std::to_string(trip));
        EXPECT_EQ(ToSecond(), second);
        EXPECT_EQ(BackToFirst(), start);
    }
    EXPECT_EQ(ActivePageName(), "First");
    // Nothing accumulates from one trip to the next: what is loaded is what the two pages show.
    EXPECT_LE(host.Store.LoadedCount() * 100, assetsAfterFirst * 105);
    EXPECT_LE(engine::ObjectTable::LiveCount() * 100, objectsAfterFirst * 105);
    RecordProperty("LoadedAssets",
                   std::to_string(assetsAfterFirst) + " -> " + std::to_string(host.Store.LoadedCount()));
    RecordProperty("LiveObjects",
                   std::to_string(objectsAfterFirst) + " -> " + std::to_string(engine::ObjectTable::LiveCount()));
    RecordProperty("ResidentKiB", std::to_string(residentAfterFirst) + " -> " + std::to_string(ResidentKiB()));
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty())
        << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
}

} // namespace
} // namespace gridgami
