/*
 * Checks how the task managers read a page's argument, what they do when a drawing is finished,
 * how they load from JSON and how ModuleStarter prepares the application. An argument is a text of
 * up to three words, the mode, the theme and the task number, as in "1 Ships 2". The fixture fills
 * the global type registry and puts a recording controller into a static member before each test.
 * Both outlive a single test, so TearDown empties them again.
 */
#include "engine/core/Log.h"
#include "engine/reflection/EngineTypes.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/resources/ResourceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "framework/FrameworkTypes.h"
#include "framework/Kitbox/TasksManagerAssets.h"
#include "framework/Pages/NavigationControllerBase.h"
#include "game/GameTypes.h"
#include "game/Scripts/Application.h"
#include "game/Scripts/TasksManagers/GridgamiTasksManager.h"
#include "game/Scripts/TasksManagers/KitboxDrawByTemplateTasksManager.h"
#include "game/Scripts/TasksManagers/KitboxDrawFreestyleTasksManager.h"
#include "game/Scripts/TasksManagers/KitboxGalleryTasksManager.h"
#include "game/Scripts/TasksManagers/ModuleStarter.h"
#include "tests/engine/storage/TemporaryFolder.h"
#include "widgets/WidgetTypes.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace gridgami {
namespace {

using BrightloomLib::EntryPointBase;
using BrightloomLib::TasksManagerAssets;

// Records the go-back calls a manager makes; nothing else is used.
class RecordingNavigation : public BrightloomLib::NavigationControllerBase {
public:
    RecordingNavigation() : NavigationControllerBase(nullptr) {}
    BrightloomLib::NavigationControl* ActivPage() override { return nullptr; }
    bool CanGoBack() override { return true; }
    using NavigationControllerBase::GoBack;
    using NavigationControllerBase::NavitageTo;
    void NavitageTo(BrightloomLib::IPageBaseLink*, const engine::Boxed&) override {}
    void NavitageTo(BrightloomLib::IPageBaseLink*, const engine::Boxed&, EntryPointBase::LoadPage) override {}
    void GoToStartPage() override {}
    void GoToStartPage(EntryPointBase::LoadPage) override {}
    // The two overloads leave different records, so a test can tell which one was called. The
    // longer one also keeps its argument and load type: an empty argument with LoadingPage gives
    // "GoBack none LoadingPage".
    void GoBack(const engine::Boxed&) override { Calls.push_back("GoBack"); }
    void GoBack(const engine::Boxed& args, EntryPointBase::LoadPage loadType) override {
        Calls.push_back("GoBack " + args.ToDebugString() + " " +
                        (loadType == EntryPointBase::LoadPage::LoadingPage ? "LoadingPage" : "Scrolling"));
    }
    std::vector<std::string> Calls;
};

class TasksManagersTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::TypeRegistry& registry = engine::TypeRegistry::Global();
        // The registry is shared by the whole process, so it is emptied first in case code that
        // ran earlier left types in it.
        registry.Clear();
        engine::RegisterEngineTypes(registry);
        widgets::RegisterWidgetTypes(registry);
        BrightloomLib::RegisterFrameworkTypes(registry);
        RegisterGameTypes(registry);
        TasksManagerAssets::RegisterAssetTypes();
        // The fixture keeps its own typed pointer to the controller, because the tests need the
        // Calls list, which the managers' view of it through the base class does not offer.
        navigation = std::make_shared<RecordingNavigation>();
        EntryPointBase::NavigationController = navigation;
    }
    void TearDown() override {
        EntryPointBase::NavigationController.reset();
        TasksManagerAssets::UnregisterAssetTypes();
        engine::TypeRegistry::Global().Clear();
    }

    // "Finish" when OnGameFinish went back, "Complete" for each ExerciseCompleted.
    std::vector<std::string> Finish(BrightloomLib::TasksManagerBase& manager) {
        std::vector<std::string> happened;
        // The listener holds a reference to the local list, so the subscription must end with this
        // function. The same manager can then be finished again without calling into a list that
        // is gone.
        const engine::ScopedSubscription listening = manager.ExerciseCompleted.AddScoped(
            [&](BrightloomLib::TasksManagerBase&) { happened.push_back("Complete"); });
        manager.OnGameFinish();
        // Go-back calls are added after the event has been recorded, so "Complete" comes first in
        // the result whichever happened first. The order in the list says nothing about the order
        // in time.
        for (std::string& call : navigation->Calls)
            happened.push_back(std::move(call));
        // The controller serves all cases of a test, so its record is emptied here or the next
        // case would see these calls again.
        navigation->Calls.clear();
        return happened;
    }

    std::shared_ptr<RecordingNavigation> navigation;
};

TEST_F(TasksManagersTest, EachManagerAnswersThePagesQuestionsAndFinishesItsOwnWay) {
    GridgamiTasksManager game;
    KitboxDrawByTemplateTasksManager byTemplate;
    // Both values differ from the theme and number in the argument "1 Ships 2", so a manager that
    // read the argument instead of its fields would fail the case.
    byTemplate.Theme = GameTheme::Underwater;
    byTemplate.TaskNumber = 4;
    KitboxDrawFreestyleTasksManager freestyle;
    KitboxGalleryTasksManager gallery;
    struct Case {
        const char* Name;
        GridgamiTasksManager* Manager;
        engine::Boxed Argument;
        std::int32_t Mode;
        std::optional<GameTheme> Theme; // asked only in mode 1
        std::int32_t Task;
        std::vector<std::string> Finished;
    };
    // The game's own manager goes back with an empty argument and raises no event. The other three
    // raise ExerciseCompleted once and leave navigation alone.
    const std::vector<std::string> goesBack = {"GoBack none LoadingPage"};
    const std::vector<std::string> completes = {"Complete"};
    const Case cases[] = {
        {"the game's, a task", &game, engine::Boxed("1 Ships 2"), 1, GameTheme::Ships, 2, goesBack},
        {"the game's, the integer 0", &game, engine::Boxed(0), 0, std::nullopt, 0, goesBack},
        {"the game's, the text 0", &game, engine::Boxed("0"), 0, std::nullopt, 0, goesBack},
        {"by template, whatever the argument", &byTemplate, engine::Boxed("1 Ships 2"), 1, GameTheme::Underwater, 4,
         completes},
        {"freestyle, whatever the argument", &freestyle, engine::Boxed("1 Ships 2"), 0, GameTheme::Aircraft, 0,
         completes},
        {"gallery reads the argument as the game does", &gallery, engine::Boxed("1 Kitchen 1"), 1, GameTheme::Kitchen,
         1, completes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Manager->GetDrawingMode(c.Argument), c.Mode);
        // The questions depend on whether the case gives a theme, not on the mode. The freestyle
        // case is in mode 0 and is still asked, and must answer Aircraft and task 0, while the two
        // game cases in mode 0 are skipped.
        if (c.Theme) {
            EXPECT_EQ(c.Manager->GetDrawingTheme(c.Argument), *c.Theme);
            EXPECT_EQ(c.Manager->GetTaskNumber(c.Argument), c.Task);
        }
        EXPECT_EQ(Finish(*c.Manager), c.Finished);
    }
}

TEST_F(TasksManagersTest, AMalformedArgumentIsRefusedNamingIt) {
    GridgamiTasksManager game;
    struct Case {
        engine::Boxed Argument;
        const char* Fragment;
    };
    // An empty text and a leading space both make the first word empty, which is no integer. The
    // number 1.5 fails earlier, for its type: a boxed integer is accepted as a mode, a float is
    // not.
    const Case modes[] = {
        {engine::Boxed(""), "is not an integer"},
        {engine::Boxed("one Birds 3"), "'one' is not an integer"},
        {engine::Boxed(" 1 Birds 3"), "is not an integer"},
        {engine::Boxed(1.5f), "is not a text"},
    };
    for (const Case& c : modes) {
        // The exception is caught here rather than with EXPECT_THROW so that its message can be
        // compared. If the call returns, the next line reports the argument that was wrongly
        // accepted.
        try {
            game.GetDrawingMode(c.Argument);
            ADD_FAILURE() << c.Argument.ToDebugString() << " was read";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.Fragment), std::string::npos) << error.what();
        }
    }
    // Theme names are matched with their capitals, so "birds" is not Birds. The text "1" is a
    // valid mode but has no second word to read a theme from.
    EXPECT_THROW(game.GetDrawingTheme(engine::Boxed("1 birds 3")), std::invalid_argument);
    EXPECT_THROW(game.GetDrawingTheme(engine::Boxed("1")), std::invalid_argument);
    // Single spaces separate words, so a doubled one makes an empty word.
    EXPECT_THROW(game.GetDrawingTheme(engine::Boxed("1  Birds 3")), std::invalid_argument);
    EXPECT_THROW(game.GetTaskNumber(engine::Boxed("1 Birds")), std::invalid_argument);
    // The whole third word has to be a number; reading the 3 and ignoring the x would open a task
    // nobody asked for.
    EXPECT_THROW(game.GetTaskNumber(engine::Boxed("1 Birds 3x")), std::invalid_argument);
}

TEST_F(TasksManagersTest, ManagersLoadFromAssetFilesAndABadFileSaysWhereItIsWrong) {
    const auto made = TasksManagerAssets::FromJson(
        R"({"type": "KitboxDrawByTemplateTasksManager", "fields": {"Theme": "Birds", "TaskNumber": 3}})",
        "GridgamiTasksManager");
    ASSERT_TRUE(made) << made.Error();
    // The loader hands back a manager through a base type. The cast shows that the "type" entry in
    // the file, not the wider requested type, decided what was created.
    auto* byTemplate = dynamic_cast<KitboxDrawByTemplateTasksManager*>(made.Value().get());
    ASSERT_NE(byTemplate, nullptr);
    EXPECT_EQ(byTemplate->Theme, GameTheme::Birds);
    EXPECT_EQ(byTemplate->TaskNumber, 3);

    // Each error starts with the path of the faulty entry, where $ is the whole document.
    // Application is a component and gets the same answer as an unknown name. TasksManagerBase is
    // a manager type but wider than the one requested, and the gallery manager is refused where a
    // freestyle one is wanted. 4294967296 is 2 to the power 32, and cut down to 32 bits it would
    // silently become 0.
    struct Case {
        const char* Text;
        const char* Requested;
        const char* Error;
    };
    const Case cases[] = {
        {"{", "GridgamiTasksManager", "$: not valid JSON"},
        {"[]", "GridgamiTasksManager", "$: not an object"},
        {R"({"fields": {}})", "GridgamiTasksManager", "$.type: the manager's registered type name is missing"},
        {R"({"type": "Mystery"})", "GridgamiTasksManager", "$.type: no task manager type 'Mystery'"},
        {R"({"type": "Application"})", "GridgamiTasksManager", "$.type: no task manager type 'Application'"},
        {R"({"type": "TasksManagerBase"})", "GridgamiTasksManager",
         "$.type: a TasksManagerBase is not a GridgamiTasksManager"},
        {R"({"type": "KitboxGalleryTasksManager"})", "KitboxDrawFreestyleTasksManager",
         "$.type: a KitboxGalleryTasksManager is not a KitboxDrawFreestyleTasksManager"},
        {R"({"type": "GridgamiTasksManager", "field": {}})", "GridgamiTasksManager", "$.field: unknown key"},
        {R"({"type": "GridgamiTasksManager", "fields": []})", "GridgamiTasksManager", "$.fields: not an object"},
        {R"({"type": "KitboxDrawFreestyleTasksManager", "fields": {"Theme": "Birds"}})", "GridgamiTasksManager",
         "$.fields.Theme: KitboxDrawFreestyleTasksManager has no such field"},
        {R"({"type": "KitboxDrawByTemplateTasksManager", "fields": {"Theme": "birds"}})", "GridgamiTasksManager",
         "$.fields.Theme: \"birds\" does not fit the field"},
        {R"({"type": "KitboxDrawByTemplateTasksManager", "fields": {"Theme": 10}})", "GridgamiTasksManager",
         "$.fields.Theme: 10 does not fit the field"},
        {R"({"type": "KitboxDrawByTemplateTasksManager", "fields": {"TaskNumber": "3"}})", "GridgamiTasksManager",
         "$.fields.TaskNumber: \"3\" does not fit the field"},
        {R"({"type": "KitboxDrawByTemplateTasksManager", "fields": {"TaskNumber": 4294967296}})",
         "GridgamiTasksManager", "$.fields.TaskNumber: 4294967296 does not fit the field"},
        {R"({"type": "KitboxDrawByTemplateTasksManager", "fields": {"TaskNumber": 2.5}})", "GridgamiTasksManager",
         "$.fields.TaskNumber: 2.5 does not fit the field"},
    };
    for (const Case& c : cases) {
        const auto result = TasksManagerAssets::FromJson(c.Text, c.Requested);
        EXPECT_FALSE(result) << c.Text;
        // Only the start of the message is compared, as long as the expected text, so further
        // detail after it does not break the test.
        EXPECT_EQ(result.Error().substr(0, std::string_view(c.Error).size()), c.Error) << c.Text;
    }
    // The Theme member also reads by number, as scene files do.
    const auto byNumber = TasksManagerAssets::FromJson(
        R"({"type": "KitboxDrawByTemplateTasksManager", "fields": {"Theme": 9}})", "TasksManagerBase");
    ASSERT_TRUE(byNumber) << byNumber.Error();
    // The static cast checks nothing itself and relies on the type named in the JSON. Number 9 is
    // Underwater, while 10 is refused in the cases above.
    EXPECT_EQ(static_cast<KitboxDrawByTemplateTasksManager&>(*byNumber.Value()).Theme, GameTheme::Underwater);
}

TEST_F(TasksManagersTest, TheResourceStoreLoadsTheGamesOwnManagerAndReportsABadOne) {
    engine::Engine engine;
    engine::test::TemporaryFolder folder;
    // The assets are copied to a temporary folder so that a broken file can be put beside them
    // without touching the game's own. Without options, copy takes the files of the folder but not
    // its subfolders.
    std::filesystem::copy(std::filesystem::path(GRIDGAMI_ASSETS_DIR) / "TasksManagers", folder / "TasksManagers");
    // The stream is a temporary, so it is closed at the end of this statement and the file is
    // complete before the store reads it.
    std::ofstream(folder / "TasksManagers/Broken.asset") << R"({"type": "KitboxDrawByTemplateTasksManager",
        "fields": {"TaskNumber": "five"}})";
    engine::ResourceStore store;
    ASSERT_TRUE(store.Mount(folder.Path()));
    GridgamiTasksManager* game = store.Load<GridgamiTasksManager>("TasksManagers/GridgamiTasksManager");
    ASSERT_NE(game, nullptr);
    // Load would also accept a derived manager here, so the exact type is compared.
    EXPECT_EQ(typeid(*game), typeid(GridgamiTasksManager));
    EXPECT_EQ(game->GetTaskNumber(engine::Boxed("1 Food 5")), 5);

    // Capturing starts after the good load, so the messages checked below can only come from the
    // broken one.
    engine::LogCapture log;
    // Resources are named without the .asset ending. A file that cannot be read gives null instead
    // of an exception, and the log then has to name both the resource and the faulty field.
    EXPECT_EQ(store.Load<GridgamiTasksManager>("TasksManagers/Broken"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "TasksManagers/Broken"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "$.fields.TaskNumber"));
}

TEST_F(TasksManagersTest, TheModuleStarterNeedsNoBundlesAndSwitchesTheStartUpScreensOff) {
    engine::Engine engine;
    ModuleStarter starter;
    EXPECT_EQ(starter.GetModuleAssetBundles("gridgami", "draw", nlohmann::json::object()), std::nullopt);
    // Inactive, so the root's start-up does not run.
    engine::SceneObject& root = engine::SceneObject::Create("Root");
    root.SetActive(false);
    engine::SceneObject& splash = engine::SceneObject::Create("Splash", &root);
    auto& app = root.AddComponent<Application>();
    // The flag and both templates are set first; otherwise the checks at the end would pass even
    // if PrepareApp did nothing.
    app.ShowSplashScreen = true;
    app.SplashScreenTemplate = &splash;
    app.LoadingSplashScreenTemplate = &splash;
    starter.PrepareApp(app);
    EXPECT_FALSE(app.ShowSplashScreen);
    EXPECT_FALSE(app.SplashScreenTemplate);
    EXPECT_FALSE(app.LoadingSplashScreenTemplate);
}

} // namespace
} // namespace gridgami
