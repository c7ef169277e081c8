#pragma once

#include "engine/core/Boxed.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "framework/Application/ApplicationBase.h"
#include "framework/Pages/NavigationController.h"
#include "framework/Pages/PageBase.h"
#include "framework/Popup/PopUpBase.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace BrightloomLib::testing {

// Calls as "<object>.<call>", so event-order tests read like the sequences they check.
struct Journal {
    std::vector<std::string> Lines;
    void Add(std::string line) { Lines.push_back(std::move(line)); }
    std::vector<std::string> Take() { return std::exchange(Lines, {}); }
};

// "none", a number or a text: how a page argument is written in a journal.
std::string Describe(const engine::Boxed& argument);

// A page that writes each page event to the journal before the base runs it.
class RecordingPage : public PageBase {
public:
    Journal* Log = nullptr;
    // When set, the wall clock the load wait reads, so a test can make loading take as long as it likes.
    double* FakeWallClock = nullptr;
    // Runs in LoadTexturesAndMaterials.
    std::function<void()> OnLoad;

    void OnOnPageLoaded() override;
    void OnNavigatedTo(const engine::Boxed& arg) override;
    void OnNavigatedToCompleted() override;
    void OnNavigatedFrom() override;
    void OnNavigatedFromCompleted() override;
    void LoadTexturesAndMaterials() override;

protected:
    double WallClockSeconds() const override;

private:
    void Note(const std::string& call) const;
};

// A popup whose closing completes at once, or when the test says so.
class TestPopUp : public PopUpBase {
public:
    Journal* Log = nullptr;
    bool CloseAtOnce = true;
    std::function<void()> PendingClose;

    engine::SceneObject* ObjectForOpenCloseAnimation() const override { return nullptr; }
    void Close(std::function<void()> onComplete) override;
};

// A live engine with every layer's types in the global registry, a 1920 x 1200 screen, and an app root with
// three recording pages under it ("Start", "Second", "Third"), ready to start with or without a splash screen
// and a loading page. Frames are 1/60 s.
class StartUpFixture : public ::testing::Test {
protected:
    struct Setup {
        bool Splash = false;
        // Whether the splash template carries a splash screen component.
        bool SplashTemplateHasPage = true;
        bool LoadingPage = true;
        float WaitTimeLoadScreen = 1;
    };

    void SetUp() override;
    void TearDown() override;

    // Builds the root (its Awake runs now: the creation steps) and runs no frame.
    ApplicationBase& Build(Setup setup);
    template <class Root>
    Root& BuildRoot(Setup setup) {
        root = &engine::SceneObject::Create("Root");
        root->SetActive(false);
        auto& app = root->AddComponent<Root>();
        BuildScene(setup, app);
        root->SetActive(true);
        return app;
    }
    // Build, then one frame: Start has made the loading page and the navigation controller.
    ApplicationBase& Launch(Setup setup);
    // Destroys the app and its templates and forgets the navigation, for a table of whole start-ups.
    void Restart();
    RecordingPage& Page(const std::string& name) const;
    TestPopUp& OpenPopUp(const std::string& pageName, const std::string& popupName);
    NavigationController& Controller() const;

    void Frames(int count);
    void RunSeconds(double seconds);
    // Frames until the controller is idle (at most ten seconds' worth).
    void SettleNavigation();

    void BuildScene(Setup setup, EntryPointBase& app);

    engine::Engine engine;
    Journal journal;
    engine::SceneObject* root = nullptr;
    engine::SceneObject* templates = nullptr;
};

} // namespace BrightloomLib::testing
