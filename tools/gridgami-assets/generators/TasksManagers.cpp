/*
 * Checks every task manager asset under the assets folder, subfolders included, and copies it byte
 * for byte into the pack; a file with another extension stops the build instead of being skipped.
 */
#include "tools/gridgami-assets/generators/TasksManagers.h"

#include "tools/gridgami-assets/core/Files.h"
#include "tools/gridgami-assets/core/PipelineError.h"

#include <algorithm>
#include <vector>

namespace gridgami::pipeline {

void AddTasksManagers(BuildContext& context) {
    const std::filesystem::path folder = context.assets / "TasksManagers";
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        if (entry.path().extension() != ".asset")
            throw PipelineError(entry.path().string() + ": not a task manager asset (.asset)");
        files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes the same bad file be reported first on each
    // run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const nlohmann::json json = ReadJsonFile(file);
        // The tests run left to right: the key lookup is only valid on an object that has the key.
        if (!json.is_object() || !json.contains("type") || !json["type"].is_string())
            throw PipelineError(file.string() + ": a task manager asset is a JSON object with a \"type\" name");
        const std::filesystem::path relative = std::filesystem::relative(file, folder);
        context.pack.AddFile("TasksManagers/" + relative.generic_string(), ReadBinaryFile(file), true);
    }
}

} // namespace gridgami::pipeline
