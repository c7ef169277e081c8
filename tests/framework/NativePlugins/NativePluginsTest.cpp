/*
 * Tests the native plugins for the editor, the default case, the desktop and Android, which answer
 * the same questions about the device and the app stores. The fixture supplies a running app, a
 * catalogue and a launcher that records addresses instead of opening them. Desktop tests steer the
 * plugin through environment variables and temporary folders. Android tests hand it a recording
 * Java bridge, then compare the recorded calls with the expected ones, mostly in exact order.
 * Launchers and catalogue are static state, so tear-down resets them after each test.
 */
#include "engine/application/Application.h"
#include "engine/core/Log.h"
#include "framework/MoreGames/AppData.h"
#include "framework/NativePlugins/AndroidNativePlugin.h"
#include "framework/NativePlugins/DefaultNativePlugin.h"
#include "framework/NativePlugins/DesktopNativePlugin.h"
#include "framework/NativePlugins/EditorNativePlugin.h"
#include "framework/NativePlugins/FreeSpaceMegabytes.h"
#include "tests/engine/storage/TemporaryFolder.h"
#include "tests/framework/support/StartUpFixture.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace BrightloomLib::testing {
namespace {

// Desktop and amazon have a relation, and desktop also has a store address. The googlePlayFull
// build has an app id but no relation, which is enough for the Android plugin to open the app's
// own page.
constexpr const char* Catalogue = R"({
  "buldsRelations": [{"full": "desktop", "free": "desktopFree", "platform": "linux", "storeName": "desktop"},
                     {"full": "amazonFull", "free": "amazonFree", "platform": "android", "storeName": "amazon"}],
  "storeAddresses": {"desktop": "https://store.example.org/app/{id}"},
  "apps": [{"shortName": "gridgami", "desktop": {"id": "org.gridgami.Gridgami"},
            "amazonFree": {"id": "com.gridgami.free"}, "amazonFull": {"id": "com.gridgami.full"},
            "googlePlayFull": {"id": "com.gridgami.play"}}]
})";

// Sets an environment variable for one test and puts back what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : _name(name) {
        if (const char* old = std::getenv(name))
            _old = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (_old)
            ::setenv(_name, _old->c_str(), 1);
        else
            ::unsetenv(_name);
    }
    // A copy would restore the variable a second time, possibly after another object had changed
    // it.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Kept as a bare pointer, so the name has to outlive this object; the tests pass literals.
    const char* _name;
    // Empty when the variable was not set, which differs from set to an empty string: the
    // destructor then unsets it.
    std::optional<std::string> _old;
};

// A root with a build and short name, the catalogue above, and every opened address recorded.
class PluginTest : public StartUpFixture {
protected:
    void SetUp() override {
        StartUpFixture::SetUp();
        engine::Application::SetLauncher([this](const std::vector<std::string>& argv) {
            // The address is taken from the last argument, so the tests do not depend on the
            // program that would open it.
            opened.push_back(argv.back());
            return true;
        });
        app = &Build({});
        app->ShortName = "gridgami";
        app->BuildName = "desktop";
        AppData::ReadCatalogue(Catalogue);
    }
    void TearDown() override {
        // The launcher captures this fixture, so it has to be removed before the fixture is
        // destroyed.
        engine::Application::SetLauncher({});
        // The launcher installed by the desktop entry test refers to a vector local to that test,
        // so it must not stay behind for later ones.
        DesktopNativePlugin::SetProgramLauncher({});
        AppData::Clear();
        StartUpFixture::TearDown();
    }
    ApplicationBase* app = nullptr;
    std::vector<std::string> opened;
};

TEST_F(PluginTest, TheEditorPluginLogsEachCallAndAnswersFixedly) {
    EditorNativePlugin plugin;
    engine::LogCapture log;
    plugin.Vibrate(150);
    plugin.RateThisApp();
    plugin.OpenAppPage();
    plugin.RunOtherApp("a.b");
    plugin.ShowOtherApp("c.d");
    plugin.ShowPublisherApps();
    plugin.ShowPublisherApps("Maker");
    EXPECT_EQ(plugin.CountInstalledApps({"a"}), 0u);
    EXPECT_FALSE(plugin.IsAppInstalled("a"));
    EXPECT_EQ(plugin.Country(), "US");
    EXPECT_EQ(plugin.Language(), "en");
    EXPECT_EQ(plugin.FreeSpace(), 1000);
    // Comparing the whole list proves one message per call, in call order, and shows the publisher
    // name that is used when none is passed.
    EXPECT_EQ(log.Messages(engine::LogLevel::Information),
              (std::vector<std::string>{
                  "EditorNativePlugin.Vibrate(150)", "EditorNativePlugin.RateThisApp", "EditorNativePlugin.OpenAppPage",
                  "EditorNativePlugin.RunOtherApp(a.b)", "EditorNativePlugin.ShowOtherApp(c.d)",
                  "EditorNativePlugin.ShowPublisherApps(Brightloom)", "EditorNativePlugin.ShowPublisherApps(Maker)",
                  "EditorNativePlugin.GetCountInstalledApps", "EditorNativePlugin.IsAppInstalled",
                  "EditorNativePlugin.Country", "EditorNativePlugin.Language", "FreeSpace"}));
    EXPECT_TRUE(opened.empty());
}

TEST_F(PluginTest, TheDefaultPluginAnswersFixedlyAndHasNoFreeSpace) {
    DefaultNativePlugin plugin;
    plugin.RateThisApp();
    EXPECT_EQ(plugin.CountInstalledApps({"a", "b"}), 0u);
    EXPECT_FALSE(plugin.IsAppInstalled("a"));
    EXPECT_EQ(plugin.Country(), "US");
    EXPECT_EQ(plugin.Language(), "en");
    EXPECT_FALSE(plugin.CanOpenStorePages());
    // Unlike the editor plugin with its fixed 1000, this one has no number to give and throws.
    EXPECT_THROW(plugin.FreeSpace(), std::logic_error);
    EXPECT_TRUE(opened.empty());
}

TEST_F(PluginTest, FreeSpaceIsTruncatedToWholeMegabytes) {
    struct Case {
        std::uint64_t Blocks, Size;
        int Megabytes;
    };
    // The pairs sit on either side of a boundary: 255 x 4096 is 1044480 bytes, short of 1048576,
    // and gives 0, while 256 x 4096 is exactly one megabyte. 262143 x 4096 is one block short of
    // 1024 megabytes and gives 1023. The last product does not fit in 64 bits and has to end at
    // the largest int instead of wrapping.
    const Case cases[] = {{1048575, 1, 0},      {1048576, 1, 1},
                          {255, 4096, 0},       {256, 4096, 1},
                          {262143, 4096, 1023}, {(1u << 30) - 1, 1, 1023},
                          {0, 4096, 0},         {~0ull, 4096, std::numeric_limits<int>::max()}};
    for (const Case& c : cases)
        EXPECT_EQ(FreeSpaceMegabytes(c.Blocks, c.Size), c.Megabytes) << c.Blocks << " x " << c.Size;
    // The real free space differs by machine, so the check is just that it is not negative.
    EXPECT_GE(DesktopNativePlugin().FreeSpace(), 0);
}

TEST_F(PluginTest, TheDesktopTakesCountryAndLanguageFromTheLocale) {
    struct Case {
        const char* Locale;
        const char* Country;
        const char* Language;
    };
    // The language is the part before the underscore and the country the part after it, without
    // the encoding or modifier. A lower-case country is raised, so pt_br gives BR. C and POSIX
    // give US and en, while fr keeps its language and takes US for the absent country.
    const Case cases[] = {{"de_AT.UTF-8", "AT", "de"}, {"pt_br", "BR", "pt"}, {"C", "US", "en"},
                          {"POSIX", "US", "en"},       {"fr", "US", "fr"},    {"he_IL.utf8@euro", "IL", "he"}};
    DesktopNativePlugin plugin;
    for (const Case& c : cases) {
        // LC_ALL outranks the other locale variables, so the machine's own settings cannot affect
        // the result. The old value returns at the end of each round.
        const ScopedEnv locale("LC_ALL", c.Locale);
        EXPECT_EQ(plugin.Country(), c.Country) << c.Locale;
        EXPECT_EQ(plugin.Language(), c.Language) << c.Locale;
    }
}

TEST_F(PluginTest, TheDesktopFindsOtherAppsByTheirDesktopEntriesAndStartsThem) {
    engine::test::TemporaryFolder home;
    engine::test::TemporaryFolder system;
    std::filesystem::create_directories(home.Path() / "applications");
    std::filesystem::create_directories(system.Path() / "applications");
    // One entry goes in the user's data folder and one in a system folder, so both places of the
    // search are covered.
    std::ofstream(home.Path() / "applications" / "org.example.One.desktop") << "[Desktop Entry]\n";
    std::ofstream(system.Path() / "applications" / "org.example.Two.desktop") << "[Desktop Entry]\n";
    const ScopedEnv dataHome("XDG_DATA_HOME", home.Path().string());
    // The list is separated by colons, and its relative first element must not stop the search
    // from reaching the second.
    const ScopedEnv dataDirs("XDG_DATA_DIRS", "relative/ignored:" + system.Path().string());
    std::vector<std::vector<std::string>> started;
    // Records the command line in place of starting a program.
    DesktopNativePlugin::SetProgramLauncher([&](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return true;
    });
    DesktopNativePlugin plugin;
    EXPECT_TRUE(plugin.IsAppInstalled("org.example.One"));
    EXPECT_TRUE(plugin.IsAppInstalled("org.example.Two"));
    EXPECT_FALSE(plugin.IsAppInstalled("org.example.Three"));
    // Joined to the data folder this would name an entry that exists, so the answer has to come
    // from refusing an id with path parts.
    EXPECT_FALSE(plugin.IsAppInstalled("../applications/org.example.One"));
    EXPECT_FALSE(plugin.IsAppInstalled(""));
    EXPECT_EQ(plugin.CountInstalledApps({"org.example.One", "org.example.Three", "org.example.Two"}), 2u);
    EXPECT_EQ(plugin.CountInstalledApps({}), 0u);
    plugin.RunOtherApp("org.example.Two");
    plugin.RunOtherApp("org.example.Three");
    // Two and not Three was started: an app without an entry leads to no command at all.
    ASSERT_EQ(started.size(), 1u);
    // The command gets the full path of the entry that was found, not the bare id.
    EXPECT_EQ(started[0], (std::vector<std::string>{
                              "gio", "launch", (system.Path() / "applications" / "org.example.Two.desktop").string()}));
}

TEST_F(PluginTest, TheDesktopOpensStorePagesFromTheStoreAddressAndNothingWithoutOne) {
    DesktopNativePlugin plugin;
    EXPECT_TRUE(plugin.CanOpenStorePages());
    plugin.RateThisApp();
    plugin.OpenAppPage();
    plugin.ShowOtherApp("org.example.Other");
    // The first two addresses hold the app's own id from its desktop entry in the catalogue, the
    // third the id that was passed in.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example.org/app/org.gridgami.Gridgami",
                                                "https://store.example.org/app/org.gridgami.Gridgami",
                                                "https://store.example.org/app/org.example.Other"}));
    opened.clear();
    // The template set here wins over the catalogue's, and {id} may stand in the middle of it.
    AppData::SetStoreAddressTemplate("desktop", "https://other.example.org/{id}/rate");
    plugin.RateThisApp();
    EXPECT_EQ(opened, std::vector<std::string>{"https://other.example.org/org.gridgami.Gridgami/rate"});
    opened.clear();
    // This build has no relation and so no store name to find an address by; the plugin warns and
    // opens nothing.
    app->BuildName = "nowhere";
    engine::LogCapture log;
    EXPECT_FALSE(plugin.CanOpenStorePages());
    plugin.RateThisApp();
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "nothing is opened"));
}

// Records every call into Java and answers from a table of results by method name.
class RecordingBridge : public JavaBridge {
public:
    // Carries a name so that a recorded call shows its target, such as "activity.vibrate(40L)".
    struct RecordingObject : JavaObject {
        std::string Name;
        explicit RecordingObject(std::string name) : Name(std::move(name)) {}
    };
    std::vector<std::string> Calls;
    // A method without an entry here answers with a default-constructed Value.
    std::map<std::string, Value> Results;
    // Keyed by the field name without its class; a field that was not set reads as 0.
    std::map<std::string, int> StaticInts;
    // When false, the static field lookup is still recorded but returns null, as if no activity
    // were running.
    bool HasActivity = true;
    // The method with this name throws before it is recorded, so the failed call does not appear
    // in Calls.
    std::string Failing;

    std::shared_ptr<JavaObject> GetStaticObjectField(std::string_view className, std::string_view field,
                                                     std::string_view) override {
        Calls.push_back("static " + std::string(className) + "." + std::string(field));
        return HasActivity ? std::make_shared<RecordingObject>("activity") : nullptr;
    }
    int GetStaticIntField(std::string_view className, std::string_view field) override {
        Calls.push_back("static " + std::string(className) + "." + std::string(field));
        return StaticInts[std::string(field)];
    }
    std::shared_ptr<JavaObject> NewObject(std::string_view className, const std::vector<Value>& arguments) override {
        Calls.push_back("new " + std::string(className) + Describe(arguments));
        // The object is named after its class, which is why calls on it read like
        // "android/os/StatFs.getAvailableBlocks()".
        return std::make_shared<RecordingObject>(std::string(className));
    }
    Value CallMethod(JavaObject& target, std::string_view method, Type, const std::vector<Value>& arguments) override {
        const std::string name(method);
        if (name == Failing)
            throw JavaBridgeError("no method " + name);
        // The cast holds because the objects the plugin passes back were created by this bridge.
        Calls.push_back(static_cast<RecordingObject&>(target).Name + "." + name + Describe(arguments));
        const auto result = Results.find(name);
        return result == Results.end() ? Value() : result->second;
    }
    // Writes the arguments in brackets: a 64-bit 40 becomes "(40L)", the list a, b becomes
    // "([a,b])", and no arguments become "()". The L shows that a Java long was passed. Value
    // types other than strings, 64-bit integers and string lists add no text of their own.
    static std::string Describe(const std::vector<Value>& arguments) {
        std::string text = "(";
        for (const Value& value : arguments) {
            // Text longer than the opening bracket means that an argument was already written, so
            // a separator is due.
            if (text.size() > 1)
                text += ", ";
            if (const auto* s = std::get_if<std::string>(&value))
                text += *s;
            else if (const auto* l = std::get_if<std::int64_t>(&value))
                text += std::to_string(*l) + "L";
            else if (const auto* list = std::get_if<std::vector<std::string>>(&value)) {
                text += "[";
                for (std::size_t i = 0; i < list->size(); ++i)
                    text += (i ? "," : "") + (*list)[i];
                text += "]";
            }
        }
        return text + ")";
    }
};

TEST_F(PluginTest, AndroidOpensTheStoreOfTheBuildThroughTheHostActivity) {
    struct Case {
        const char* Build;
        const char* Call;
    };
    const Case cases[] = {
        {"googlePlayFull", "activity.openAppInGooglePlay(com.x)"},
        {"googlePlayFree", "activity.openAppInGooglePlay(com.x)"},
        {"nookFull", "activity.openAppInNookStore(com.x)"},
        {"nookFree", "activity.openAppInNookStore(com.x)"},
        {"amazonFull", "activity.openAppInAmazonStore(com.x)"},
        {"amazonFree", "activity.openAppInAmazonStore(com.x)"},
        {"amazonUnderground", "activity.openAppInAmazonStore(com.x)"},
        {"samsungFull", "activity.openAppInSamsungStore(com.x)"},
        {"fuhuFull", "activity.openAppInFuhuStore(com.x)"},
        {"fuhuFree", "activity.openAppInFuhuStore(com.x)"},
    };
    for (const Case& c : cases) {
        app->BuildName = c.Build;
        // A new bridge and plugin per build keep Calls down to the activity lookup and the one
        // store call.
        auto bridge = std::make_shared<RecordingBridge>();
        AndroidNativePlugin plugin(bridge);
        plugin.ShowOtherApp("com.x");
        EXPECT_EQ(bridge->Calls,
                  (std::vector<std::string>{"static org/gridgami/engine/GridgamiPlayer.currentActivity", c.Call}))
            << c.Build;
    }
    app->BuildName = "googlePlayFull";
    auto bridge = std::make_shared<RecordingBridge>();
    AndroidNativePlugin plugin(bridge);
    plugin.RateThisApp();
    EXPECT_EQ(bridge->Calls.back(), "activity.openAppInGooglePlay(com.gridgami.play)");
    app->BuildName = "desktop";
    engine::LogCapture log;
    plugin.OpenAppPage();
    // The last recorded call is still the one from RateThisApp, so a build without an Android
    // store reaches no activity method.
    EXPECT_EQ(bridge->Calls.back(), "activity.openAppInGooglePlay(com.gridgami.play)");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "has no store"));
}

TEST_F(PluginTest, AndroidCallsTheActivityForEveryOtherQuestion) {
    auto bridge = std::make_shared<RecordingBridge>();
    bridge->Results = {{"getNumberOfInstalledApps", 2},
                       {"isInstalled", true},
                       {"getCountry", std::string("AT")},
                       {"getLanguage", std::string("de")}};
    AndroidNativePlugin plugin(bridge);
    plugin.Vibrate(40);
    plugin.RunOtherApp("com.y");
    EXPECT_EQ(plugin.CountInstalledApps({"a", "b"}), 2u);
    // An empty list is still passed to Java and its answer returned, unlike on the desktop, where
    // nothing is counted.
    EXPECT_EQ(plugin.CountInstalledApps({}), 2u);
    EXPECT_TRUE(plugin.IsAppInstalled("a"));
    EXPECT_EQ(plugin.Country(), "AT");
    EXPECT_EQ(plugin.Language(), "de");
    // The activity is looked up once and then reused for all seven calls.
    EXPECT_EQ(bridge->Calls, (std::vector<std::string>{
                                 "static org/gridgami/engine/GridgamiPlayer.currentActivity", "activity.vibrate(40L)",
                                 "activity.startAnotherAppAndFinishCurrent(com.y)",
                                 "activity.getNumberOfInstalledApps([a,b])", "activity.getNumberOfInstalledApps([])",
                                 "activity.isInstalled(a)", "activity.getCountry()", "activity.getLanguage()"}));
}

TEST_F(PluginTest, AndroidWithoutAnActivityAnswersNothing) {
    auto bridge = std::make_shared<RecordingBridge>();
    bridge->HasActivity = false;
    AndroidNativePlugin plugin(bridge);
    plugin.Vibrate(40);
    plugin.RateThisApp();
    plugin.RunOtherApp("a");
    EXPECT_EQ(plugin.CountInstalledApps({"a"}), 0u);
    EXPECT_FALSE(plugin.IsAppInstalled("a"));
    EXPECT_EQ(plugin.Country(), "");
    EXPECT_EQ(plugin.Language(), "");
    EXPECT_FALSE(plugin.CanOpenStorePages());
    // Eight plugin calls leave a single record, the lookup of the activity: a null result is not
    // asked for again, and no method is called on it.
    EXPECT_EQ(bridge->Calls.size(), 1u);
}

TEST_F(PluginTest, AndroidPublisherAppsOpenTheAmazonListForAmazonBuildsAndAPlaySearchElsewhere) {
    auto bridge = std::make_shared<RecordingBridge>();
    AndroidNativePlugin plugin(bridge);
    engine::LogCapture log;
    app->BuildName = "amazonFree";
    plugin.ShowPublisherApps();
    app->BuildName = "googlePlayFull";
    plugin.ShowPublisherApps("Some Maker");
    // The Amazon link carries the app's id for the current build, com.gridgami.free. The other one
    // searches by publisher name, percent-encoded, so the colon becomes %3A and the space %20.
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://www.amazon.com/gp/mas/dl/android?p=com.gridgami.free&showAll=1",
                                        "https://play.google.com/store/search?q=pub%3ASome%20Maker&c=apps"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Information, "Showing MoreGames. URL=https://www.amazon.com/"));
    EXPECT_EQ(bridge->Calls.size(), 1u) << "the publisher links need no activity";
}

TEST_F(PluginTest, AndroidFreeSpaceReadsStatFsWithTheMethodsOfTheSdkLevel) {
    struct Case {
        int Sdk;
        JavaBridge::Value Blocks, Size;
        const char* BlocksCall;
        int Megabytes;
    };
    // Level 18 is the first with the Long methods, so 18 and 17 stand on either side of the
    // switch, and the older pair answers with plain ints. 5000000 x 4096 is 20480000000 bytes, or
    // 19531.25 megabytes, which truncates to 19531.
    const Case cases[] = {
        {18, std::int64_t{1048575}, std::int64_t{1}, "android/os/StatFs.getAvailableBlocksLong()", 0},
        {30, std::int64_t{5000000}, std::int64_t{4096}, "android/os/StatFs.getAvailableBlocksLong()", 19531},
        {17, 256, 4096, "android/os/StatFs.getAvailableBlocks()", 1},
    };
    for (const Case& c : cases) {
        auto bridge = std::make_shared<RecordingBridge>();
        bridge->StaticInts["SDK_INT"] = c.Sdk;
        // Both pairs of methods give the same numbers, so the recorded name alone tells which pair
        // was used.
        bridge->Results = {{"getAvailableBlocksLong", c.Blocks},
                           {"getBlockSizeLong", c.Size},
                           {"getAvailableBlocks", c.Blocks},
                           {"getBlockSize", c.Size}};
        AndroidNativePlugin plugin(bridge);
        EXPECT_EQ(plugin.FreeSpace(), c.Megabytes) << c.Sdk;
        // Three recorded calls come before the block query, so the index fixes its place in the
        // sequence as well as its name.
        EXPECT_EQ(bridge->Calls[3], c.BlocksCall) << c.Sdk;
    }
}

TEST_F(PluginTest, AndroidBridgeErrorsReachTheCaller) {
    auto bridge = std::make_shared<RecordingBridge>();
    bridge->Failing = "isInstalled";
    AndroidNativePlugin plugin(bridge);
    // A failing bridge must not look like an app that is not installed, so the exception passes
    // through the plugin instead of becoming false.
    EXPECT_THROW(plugin.IsAppInstalled("a"), JavaBridgeError);
}

} // namespace
} // namespace BrightloomLib::testing
