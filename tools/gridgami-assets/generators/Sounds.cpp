#include "tools/gridgami-assets/generators/Sounds.h"

#include "tools/gridgami-assets/core/PipelineError.h"
#include "tools/gridgami-assets/sound/SoundRecipe.h"
#include "tools/gridgami-assets/sound/WavFile.h"

#include <algorithm>
#include <future>

namespace gridgami::pipeline {

void BuildSounds(BuildContext& context) {
    std::vector<std::filesystem::path> recipes;
    for (const auto& entry : std::filesystem::directory_iterator(context.assets / "sounds"))
        if (entry.path().extension() == ".json")
            recipes.push_back(entry.path());
    std::sort(recipes.begin(), recipes.end());
    if (recipes.empty())
        throw PipelineError("no sound recipes in " + (context.assets / "sounds").string());

    // The two music loops take most of the time; each recipe renders on its own thread.
    std::vector<std::future<std::vector<std::uint8_t>>> rendered;
    for (const auto& path : recipes)
        rendered.push_back(std::async(std::launch::async, [path] {
            const SoundRecipe recipe = LoadSoundRecipe(path);
            return EncodeWav(RenderSound(recipe), recipe.sampleRate);
        }));
    for (std::size_t i = 0; i < recipes.size(); ++i)
        context.pack.AddFile("Sounds/" + recipes[i].stem().string() + ".wav", rendered[i].get(), true);
}

} // namespace gridgami::pipeline
