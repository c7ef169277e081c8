/*
 * Checks where the engine keeps its data and finds its bundled assets, with and without an
 * override. The paths depend on environment variables and on static overrides, which belong to the
 * whole process, so the fixture saves the variables before a test and puts both back afterwards.
 */
#include "engine/storage/DataPaths.h"

#include "engine/core/Log.h"
#include "tests/engine/storage/TemporaryFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>

namespace engine {
namespace {

using test::TemporaryFolder;

// Restores the variables and overrides every test changes, so no test sees another's home.
class DataPathsTest : public ::testing::Test {
protected:
    // An unset variable is kept as nullopt, apart from one set to an empty string, so that
    // TearDown can unset it again.
    void SetUp() override {
        for (const char* name : {"HOME", "XDG_DATA_HOME"}) {
            const char* value = std::getenv(name);
            _saved.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : _saved)
            value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
        // An empty path removes the override and brings the default back.
        DataPaths::SetPersistentDataPath({});
        DataPaths::SetStreamingAssetsPath({});
    }

    static void SetVariable(const char* name, const std::optional<std::string>& value) {
        value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    }

    TemporaryFolder _folder;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

TEST_F(DataPathsTest, DefaultFollowsXdgDataHomeThenHomeAndIsCreated) {
    struct Case {
        const char* Name;
        std::optional<std::string> DataHome;
        const char* Expected;
    };
    const std::string root = _folder.Path().string();
    const Case cases[] = {
        {"absolute XDG_DATA_HOME", root + "/xdg", "/xdg/gridgami"},
        {"XDG_DATA_HOME with a trailing separator", root + "/xdg2//", "/xdg2/gridgami"},
        {"XDG_DATA_HOME unset", std::nullopt, "/home/.local/share/gridgami"},
        {"XDG_DATA_HOME empty", "", "/home/.local/share/gridgami"},
        {"relative XDG_DATA_HOME is ignored", "relative/data", "/home/.local/share/gridgami"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Three cases expect the same folder, so it is removed first; otherwise the later ones
        // would find it already made.
        std::filesystem::remove_all(_folder / "home");
        SetVariable("HOME", root + "/home/");
        SetVariable("XDG_DATA_HOME", c.DataHome);
        LogCapture log;
        const std::string path = DataPaths::PersistentDataPath();
        EXPECT_EQ(path, root + c.Expected);
        EXPECT_TRUE(std::filesystem::is_directory(path));
        EXPECT_TRUE(log.Entries().empty());
    }
}

TEST_F(DataPathsTest, OverrideIsAbsoluteWithoutTrailingSeparatorAndCreated) {
    DataPaths::SetPersistentDataPath(_folder.Path().string() + "/data/dir//");
    EXPECT_EQ(DataPaths::PersistentDataPath(), _folder.Path().string() + "/data/dir");
    EXPECT_TRUE(std::filesystem::is_directory(_folder / "data" / "dir"));

    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(_folder.Path());
    // A relative path is fixed when it is set: "./relative/../kept/" becomes kept below the folder
    // that was current then. Changing back before the path is read proves it.
    DataPaths::SetPersistentDataPath("./relative/../kept/");
    std::filesystem::current_path(previous);
    EXPECT_EQ(DataPaths::PersistentDataPath(), _folder.Path().string() + "/kept");
    EXPECT_TRUE(std::filesystem::is_directory(_folder / "kept"));

    SetVariable("XDG_DATA_HOME", _folder.Path().string());
    DataPaths::SetPersistentDataPath({});
    // With the override gone the variable counts again, so it is read on demand and not remembered
    // from an earlier call.
    EXPECT_EQ(DataPaths::PersistentDataPath(), _folder.Path().string() + "/gridgami");
}

TEST_F(DataPathsTest, StreamingAssetsIsBesideTheExecutableUnlessSetAndNeverCreated) {
    // On Linux this link names the running program, here the test binary.
    const auto executable = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(DataPaths::StreamingAssetsPath(), (executable.parent_path() / "streaming-assets").string());

    DataPaths::SetStreamingAssetsPath(_folder.Path().string() + "/bundles/");
    EXPECT_EQ(DataPaths::StreamingAssetsPath(), _folder.Path().string() + "/bundles");
    // This folder is only read from, so a missing one is not made, unlike the data folder.
    EXPECT_FALSE(std::filesystem::exists(_folder / "bundles"));
}

} // namespace
} // namespace engine
