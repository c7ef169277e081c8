/*
 * Writes small asset folders to disk, lets AddSceneFiles gather them into a ResourcePack and
 * examines the entries. Valid files must arrive under their path relative to the assets folder
 * with their bytes untouched. Files that cannot serve as a scene or prefab must raise a
 * PipelineError that says which file and why.
 */
#include "tools/gridgami-assets/generators/SceneFiles.h"

#include "tests/engine/storage/TemporaryFolder.h"
#include "tools/gridgami-assets/core/PipelineError.h"

#include <gtest/gtest.h>
#include <string>

namespace gridgami::pipeline {
namespace {

using engine::test::TemporaryFolder;
using engine::test::WriteRaw;

std::string Text(const ResourcePack::Entry& entry) {
    return {entry.bytes.begin(), entry.bytes.end()};
}

TEST(SceneFiles, ScenesAndPrefabsKeepTheirRelativePathsAndBytes) {
    TemporaryFolder assets;
    std::filesystem::create_directories(assets / "scenes/board");
    std::filesystem::create_directories(assets / "prefabs/popups");
    // The line breaks and spaces matter here: parsing the JSON and writing it out again in compact
    // form would lose them and fail the comparison.
    const std::string main = "{\n  \"objects\": []\n}\n";
    WriteRaw(assets / "scenes/main.json", main);
    WriteRaw(assets / "scenes/board/board.json", R"({"objects": []})");
    WriteRaw(assets / "prefabs/popups/Text.json", R"({"objects": [{"name": "Text"}]})");

    ResourcePack pack;
    AddSceneFiles(assets.Path(), pack);
    // Three files went in, so a count of three also rules out extra entries, such as one for a
    // folder.
    ASSERT_EQ(pack.Entries().size(), 3u);
    EXPECT_EQ(Text(pack.Entries().at("scenes/main.json")), main);
    EXPECT_EQ(Text(pack.Entries().at("scenes/board/board.json")), R"({"objects": []})");
    EXPECT_EQ(Text(pack.Entries().at("prefabs/popups/Text.json")), R"({"objects": [{"name": "Text"}]})");
}

TEST(SceneFiles, RefusesWhatNoLoaderCouldReadNamingTheFile) {
    struct Case {
        const char* Name;
        const char* File;
        const char* Content;
        const char* Reason;
    };
    // The content of notes.txt is valid JSON, so only its name can be the reason for refusing it.
    const Case cases[] = {
        {"a file that is not JSON by name", "scenes/notes.txt", "{}", "not a scene or prefab file"},
        {"broken JSON", "prefabs/Card.json", "{\"objects\": [", "parse error"},
        {"a JSON list", "scenes/main.json", "[]", "is a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TemporaryFolder assets;
        // Both folders exist in each case, so a missing folder cannot be the cause of the error.
        std::filesystem::create_directories(assets / "scenes");
        std::filesystem::create_directories(assets / "prefabs");
        WriteRaw(assets / c.File, c.Content);
        ResourcePack pack;
        try {
            AddSceneFiles(assets.Path(), pack);
            ADD_FAILURE() << "accepted " << c.File;
        } catch (const PipelineError& error) {
            const std::string message = error.what();
            // The full path is expected, temporary folder included, not just the name relative to
            // the assets.
            EXPECT_NE(message.find((assets / c.File).string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.Reason), std::string::npos) << message;
        }
    }
}

} // namespace
} // namespace gridgami::pipeline
