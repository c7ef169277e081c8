/*
 * Renders the sound recipes to WAV bytes in parallel and later adds them to the pack. The two
 * steps are separate so that the first, which does not touch the context, can run beside the art.
 */
#include "tools/gridgami-assets/generators/Sounds.h"

#include "tools/gridgami-assets/core/PipelineError.h"
#include "tools/gridgami-assets/sound/SoundRecipe.h"
#include "tools/gridgami-assets/sound/WavFile.h"

#include <algorithm>
#include <future>

namespace gridgami::pipeline {

RenderedSounds RenderSounds(const std::filesystem::path& assets) {
    std::vector<std::filesystem::path> recipes;
    for (const auto& entry : std::filesystem::directory_iterator(assets / "sounds"))
        if (entry.path().extension() == ".json")
            recipes.push_back(entry.path());
    std::sort(recipes.begin(), recipes.end());
    if (recipes.empty())
        throw PipelineError("no sound recipes in " + (assets / "sounds").string());

    std::vector<std::future<std::vector<std::uint8_t>>> rendered;
    // Each task holds its own copy of the path and loads its recipe itself, so the threads share
    // no data here.
    for (const auto& path : recipes)
        rendered.push_back(std::async(std::launch::async, [path] {
            const SoundRecipe recipe = LoadSoundRecipe(path);
            return EncodeWav(RenderSound(recipe), recipe.sampleRate);
        }));
    RenderedSounds sounds;
    // Results are collected in recipe order, whichever thread finishes first; index i ties a
    // result to its name. get() rethrows a task's error.
    for (std::size_t i = 0; i < recipes.size(); ++i)
        sounds.emplace_back("Sounds/" + recipes[i].stem().string() + ".wav", rendered[i].get());
    return sounds;
}

void AddSounds(BuildContext& context, RenderedSounds sounds) {
    for (auto& [name, bytes] : sounds)
        context.pack.AddFile(name, std::move(bytes), true);
}

} // namespace gridgami::pipeline
