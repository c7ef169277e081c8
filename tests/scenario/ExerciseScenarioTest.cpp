#include "tests/engine/storage/TemporaryFolder.h"
#include "tests/scenario/GameProcess.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace gridgami {
namespace {

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> ChildNames(const nlohmann::json& object) {
    std::vector<std::string> names;
    for (const nlohmann::json& child : object.value("children", nlohmann::json::array()))
        names.push_back(child.value("name", ""));
    return names;
}

std::size_t FileCount(const std::filesystem::path& folder) {
    std::error_code error;
    std::size_t count = 0;
    for (auto entry = std::filesystem::directory_iterator(folder, error); !error && entry != decltype(entry)();
         entry.increment(error))
        ++count;
    return count;
}

// The game executable started on an exercise, as a classroom launcher starts it, headless and playing one of the
// scripts of tests/scripts/exercise against it, with a config file of its own (none) and no display.
class ExerciseScenario : public ::testing::Test {
protected:
    int Run(const std::string& exercise, const std::string& script) {
        const std::vector<std::string> arguments = {
            "--headless",
            "--resources",
            GRIDGAMI_RESOURCE_PACK,
            "--data-dir",
            (work / "data").string(),
            "--exercise",
            exercise,
            "--script",
            (std::filesystem::path(GRIDGAMI_SCRIPTS_DIR) / "exercise" / script).string()};
        test::GameProcess game(
            work.Path(), arguments,
            {{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "XDG_CONFIG_HOME=" + (work / "config").string()},
             {"DISPLAY"}});
        const int exitCode = game.Wait(180);
        errors = game.StandardError();
        output = ReadText(work / "stdout.txt");
        return exitCode;
    }

    engine::test::TemporaryFolder work;
    std::string output;
    std::string errors;
};

TEST_F(ExerciseScenario, CopyOpensTheTaskWithoutTheStartScreensAndFinishingTheDrawingCompletesIt) {
    ASSERT_EQ(Run("copy:birds:3", "copy-birds-3.txt"), 0) << errors;
    EXPECT_EQ(output, "exercise complete\n");

    // Half a second in, neither the splash screen nor a loading page was made under the root.
    const nlohmann::json start = nlohmann::json::parse(ReadText(work / "start.json"), nullptr, false);
    ASSERT_FALSE(start.is_discarded());
    for (const std::string& name : ChildNames(start["objects"][0])) {
        EXPECT_EQ(name.find("Splash"), std::string::npos) << name;
        EXPECT_EQ(name.find("Loading"), std::string::npos) << name;
    }
    // The page shows the owl, the third task of the birds.
    const std::string task = ReadText(work / "task.json");
    EXPECT_NE(task.find("Graphics/Tasks/birds/task_birds_3"), std::string::npos) << task;
    // The drawing was saved before the game quit.
    EXPECT_EQ(FileCount(work / "data" / "capture"), 1u);
}

TEST_F(ExerciseScenario, FreeDrawingAndTheGalleryCompleteWhenTheChildFinishesThem) {
    ASSERT_EQ(Run("free", "free.txt"), 0) << errors;
    EXPECT_EQ(output, "exercise complete\n");
    EXPECT_EQ(FileCount(work / "data" / "capture"), 1u);

    // Then the gallery, with that drawing in it: leaving it is the end of the exercise.
    ASSERT_EQ(Run("gallery", "gallery.txt"), 0) << errors;
    EXPECT_EQ(output, "exercise complete\n");
}

TEST_F(ExerciseScenario, ARunThatEndsBeforeTheExerciseIsCompleteExitsWithThree) {
    EXPECT_EQ(Run("free", "unfinished.txt"), 3) << errors;
    EXPECT_EQ(output, "");
}

} // namespace
} // namespace gridgami
