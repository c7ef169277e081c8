/*
 * Checks the static application services: opening web addresses, frame rate, quality level,
 * quitting, and focus and pause reports. The fixture swaps the launcher for one that records the
 * command instead of starting a program, so no browser opens during a test. These settings are
 * static and outlive a test, so TearDown puts them back. Process starting is tested separately
 * against the real launcher.
 */
#include "engine/application/Application.h"

#include "engine/application/QualitySettings.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine {
namespace {

// Writes the application callbacks it receives into a list shared with the test's listeners, so
// that the order between components and listeners can be compared.
class FocusRecorder : public Component {
public:
    // Keeps the address of the caller's vector, which must therefore outlive the component.
    explicit FocusRecorder(std::vector<std::string>& heard) : _heard(&heard) {}

protected:
    void OnApplicationFocus(bool hasFocus) override {
        _heard->push_back(hasFocus ? "component focus" : "component blur");
    }
    void OnApplicationPause(bool paused) override {
        _heard->push_back(paused ? "component pause" : "component resume");
    }

private:
    std::vector<std::string>* _heard;
};

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The launcher captures this fixture, and its return value plays the part of whether the
        // program could be started.
        Application::SetLauncher([this](const std::vector<std::string>& argv) {
            _launched.push_back(argv);
            return _launchSucceeds;
        });
    }
    void TearDown() override {
        // The recording launcher has to go before the fixture does, as it would otherwise write
        // into a destroyed object.
        Application::SetLauncher({});
        Application::SetTargetFrameRate(60);
        QualitySettings::SetQualityLevel(QualitySettings::High);
        Application::ReportFocus(true);
        Application::ReportPause(false);
    }

    // One entry for each launch, holding its full argument list.
    std::vector<std::vector<std::string>> _launched;
    bool _launchSucceeds = true;
};

TEST_F(ApplicationTest, OnlyWebAddressesReachTheDesktopHandler) {
    const char* const accepted[] = {
        "https://example.org/app?id=gridgami&hl=de",
        "http://example.org",
        "HTTPS://Example.org/Path#top",
        "https://example.org/%20spaced",
        "https://пример.рф/",
    };
    // The address must arrive unchanged as a single argument after xdg-open, including capitals in
    // the scheme, percent escapes and non-ASCII host names.
    for (const char* url : accepted) {
        SCOPED_TRACE(url);
        _launched.clear();
        EXPECT_TRUE(Application::OpenURL(url));
        EXPECT_EQ(_launched, (std::vector<std::vector<std::string>>{{"xdg-open", url}}));
    }

    // Url is a std::string rather than a C string so that it can contain a zero byte.
    struct Case {
        std::string Url;
        const char* Reason;
    };
    const Case refused[] = {
        {"", "empty"},
        {"file:///etc/passwd", "only http:// and https://"},
        {"market://details?id=gridgami", "only http:// and https://"},
        {"javascript:alert(1)", "only http:// and https://"},
        {"-e https://example.org", "space"},
        {"//example.org", "only http:// and https://"},
        {"https://", "no host"},
        {"https:///etc/passwd", "no host"},
        {"http:example.org", "only http:// and https://"},
        {"https://example.org/a b", "space"},
        {"https://example.org/\n--help", "control character"},
        {"https://example.org/\tx", "control character"},
        {std::string("https://example.org/\0x", 21), "control character"},
        {"https://example.org/\x7F", "control character"},
        {"https://example.org/\x1B[31m", "control character"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.Url);
        // A new capture for each case, so that a reason logged for an earlier address cannot
        // satisfy this one.
        LogCapture log;
        _launched.clear();
        EXPECT_FALSE(Application::OpenURL(c.Url));
        EXPECT_TRUE(_launched.empty());
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.Reason));
        // Refused addresses may contain line breaks or escape codes, and the error must not repeat
        // them raw. The cast keeps bytes above 0x7F from counting as negative where char is
        // signed.
        for (const std::string& message : log.Messages(LogLevel::Error))
            for (const char ch : message)
                EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << "a control character reached the log";
    }
}

TEST_F(ApplicationTest, AHandlerThatCannotStartIsReported) {
    _launchSucceeds = false;
    EXPECT_FALSE(Application::OpenURL("https://example.org"));
    // One entry means the launch was tried once and not repeated after the failure.
    EXPECT_EQ(_launched.size(), 1u);
}

TEST(ProcessLauncherTest, StartsProgramsFromThePathWithoutAShell) {
    // The second item must reach the program as an ordinary argument, which "true" ignores. A
    // shell would read it as a further command.
    EXPECT_TRUE(ProcessLauncher::Spawn({"true", "; exit 1"}));
    LogCapture log;
    EXPECT_FALSE(ProcessLauncher::Spawn({"gridgami-no-such-program"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot start 'gridgami-no-such-program'"));
    // An empty argument list names no program and must be refused.
    EXPECT_FALSE(ProcessLauncher::Spawn({}));
}

// A frame rate of 0 is stored as -1. A quality level outside the known range is ignored with a
// warning, and the previous level stays.
TEST_F(ApplicationTest, FrameRateAndQualityKeepOnlyMeaningfulValues) {
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    Application::SetTargetFrameRate(30);
    EXPECT_EQ(Application::TargetFrameRate(), 30);
    Application::SetTargetFrameRate(0);
    EXPECT_EQ(Application::TargetFrameRate(), -1);

    EXPECT_EQ(Application::QualityLevel(), QualitySettings::High);
    EXPECT_EQ(QualitySettings::LevelName(), "High");
    Application::SetQualityLevel(QualitySettings::Low);
    EXPECT_EQ(QualitySettings::LevelName(), "Low");
    LogCapture log;
    // One value above and one below the range; each must add its own warning, hence the two
    // counted below.
    Application::SetQualityLevel(3);
    Application::SetQualityLevel(-1);
    EXPECT_EQ(Application::QualityLevel(), QualitySettings::Low);
    EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 2u);
}

TEST_F(ApplicationTest, QuitStopsTheEngineAfterTheFrame) {
    Engine engine;
    EXPECT_TRUE(Application::IsPlaying());
    EXPECT_EQ(Application::Platform(), "LinuxPlayer");
    int frames = 0;
    // Present is raised once per frame, so the counter tells how many frames ran. Quit during the
    // third must let that frame finish and keep the remaining seven from starting.
    engine.Present.Add([&] {
        if (++frames == 3)
            Application::Quit();
    });
    engine.RunFrames(10);
    EXPECT_EQ(frames, 3);
}

TEST_F(ApplicationTest, FocusAndPauseReachComponentsThenListenersOncePerChange) {
    Engine engine;
    std::vector<std::string> heard;
    SceneObject::Create("Page").AddComponent<FocusRecorder>(heard);
    engine.RunFrames(1);
    // The events are static but the lambdas hold a reference to a local vector, which is why both
    // are cleared at the end of the test.
    Application::FocusChanged().Add([&](bool focused) { heard.push_back(focused ? "focus" : "blur"); });
    Application::PauseChanged().Add([&](bool paused) { heard.push_back(paused ? "pause" : "resume"); });

    // The repeated report changes nothing and must stay silent, so five reports give four changes
    // and eight entries, with the component first in each pair.
    Application::ReportFocus(false);
    Application::ReportFocus(false);
    Application::ReportPause(true);
    Application::ReportPause(false);
    Application::ReportFocus(true);

    EXPECT_EQ(heard, (std::vector<std::string>{"component blur", "blur", "component pause", "pause", "component resume",
                                               "resume", "component focus", "focus"}));
    Application::FocusChanged().Clear();
    Application::PauseChanged().Clear();
}

} // namespace
} // namespace engine
