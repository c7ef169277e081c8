/*
 * Copies the animator controllers and clips from the assets folder into the pack after checking
 * them. A first pass collects the files and refuses other types, a second gathers the resource
 * paths of the clips, and a third parses each file, checks a controller's clip names against that
 * set and adds the file. The first problem throws and ends the run.
 */
#include "tools/gridgami-assets/generators/Animations.h"

#include "tools/gridgami-assets/core/Files.h"
#include "tools/gridgami-assets/core/PipelineError.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace gridgami::pipeline {
namespace {

constexpr const char* PackFolder = "Animations/";

// The resource path of a source file: its pack name without the extension.
std::string ResourcePath(const std::filesystem::path& relative) {
    // A clip at "cards/flip.anim" under the folder becomes "Animations/cards/flip", the form in
    // which a controller state names it. generic_string keeps forward slashes on every platform.
    std::filesystem::path withoutExtension = relative;
    withoutExtension.replace_extension();
    return PackFolder + withoutExtension.generic_string();
}

void CheckClipPaths(const std::filesystem::path& file, const nlohmann::json& controller,
                    const std::set<std::string>& clips) {
    if (!controller.is_object() || !controller.contains("states") || !controller["states"].is_array())
        throw PipelineError(file.string() + ": a controller needs a \"states\" list");
    for (const nlohmann::json& state : controller["states"]) {
        // A state without a clip string is let through here; only a clip that is named has to
        // exist.
        if (!state.is_object() || !state.contains("clip") || !state["clip"].is_string())
            continue;
        const std::string clip = state["clip"].get<std::string>();
        if (!clips.contains(clip))
            throw PipelineError(file.string() + ": state '" + state.value("name", std::string()) +
                                "' names the clip '" + clip + "', but there is no " + clip + ".anim");
    }
}

} // namespace

void AddAnimations(BuildContext& context) {
    const std::filesystem::path folder = context.assets / "animations";
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        const std::filesystem::path extension = entry.path().extension();
        if (extension != ".controller" && extension != ".anim")
            throw PipelineError(entry.path().string() + ": not an animator controller (.controller) or clip (.anim)");
        files.push_back(entry.path());
    }
    // Directory iteration has no set order; sorting makes the order of adding, and which error is
    // met first, the same on each run.
    std::sort(files.begin(), files.end());

    // The set must be complete before any controller is checked, since a controller may sort ahead
    // of the clips it names.
    std::set<std::string> clips;
    for (const auto& file : files)
        if (file.extension() == ".anim")
            clips.insert(ResourcePath(std::filesystem::relative(file, folder)));

    for (const auto& file : files) {
        const nlohmann::json json = ReadJsonFile(file);
        if (file.extension() == ".controller")
            CheckClipPaths(file, json, clips);
        else if (!json.is_object())
            throw PipelineError(file.string() + ": a clip is a JSON object");
        const std::filesystem::path relative = std::filesystem::relative(file, folder);
        // The source bytes go in rather than the parsed JSON, so formatting is kept. Here the
        // extension stays in the name, unlike in ResourcePath.
        context.pack.AddFile(PackFolder + relative.generic_string(), ReadBinaryFile(file), true);
    }
}

} // namespace gridgami::pipeline
