/*
 * Renders sound recipes to samples and checks the looping, the levels and the error messages. A
 * small built-in recipe goes from JSON through ParseSoundRecipe to RenderMix or RenderSound, so
 * the loop tests need no files, and the same JSON, patched one fault at a time, feeds the
 * rejection test. The recipes in the asset folder are loaded from disk instead and measured for
 * peak and loudness after rendering.
 */
#include "tools/gridgami-assets/sound/SoundRecipe.h"

#include "tools/gridgami-assets/core/PipelineError.h"
#include "tools/gridgami-assets/sound/Mixdown.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

namespace gridgami::pipeline {
namespace {

// A loop whose last chord rings (release and echo) well past the end of the period: the hard case for a seam.
nlohmann::json RingingLoop() {
    // Both tracks must fill loopBeats exactly: the bell plays 2 + 2 + 2 + 2 beats and the hiss (1
    // + 1) x 4, both 8. At tempo 120 that is 4 s. The last chord is held until the period ends, so
    // its 1.5 s release and the echo fall beyond it.
    return nlohmann::json::parse(R"({
        "tempo": 120, "loop": true, "loopBeats": 8, "sampleRate": 8000,
        "echo": {"seconds": 0.25, "feedback": 0.4, "mix": 0.3},
        "instruments": {
            "bell": {"wave": "sine", "harmonics": [1, 0.3], "attack": 0.01, "decay": 0.2, "sustain": 0.5, "release": 1.5},
            "hiss": {"wave": "noise", "attack": 0.01, "decay": 0.1, "sustain": 0.3, "release": 0.4, "lowpass": 2000}
        },
        "tracks": [
            {"instrument": "bell", "notes": "C5:2 E5:2 G5:2 C5+E5+G5:2"},
            {"instrument": "hiss", "notes": "r:1 C4:1", "repeat": 4}
        ]
    })");
}

TEST(SoundRecipe, LoopEqualsAPeriodOfTheLoopPlayedOnAndOn) {
    const SoundRecipe recipe = ParseSoundRecipe(RingingLoop(), "ringing");
    const std::vector<float> loop = RenderMix(recipe, true);
    // Four periods are played in a row without wrapping, as the reference for the wrapped loop.
    const std::vector<float> straight = RenderMix(recipe, false, 4);
    // 8 beats at 120 per minute take 4 s, at 8000 samples a second.
    ASSERT_EQ(loop.size(), 4u * 8000);
    // The straight mix may be longer than four periods, since the last tail can ring on after
    // them.
    ASSERT_GE(straight.size(), 4 * loop.size());
    // The third period has heard the tails and echoes of the two before it, as a looping player would.
    const std::size_t offset = 2 * loop.size();
    // The largest difference over the whole period is kept, so a fault confined to a few samples
    // at the seam isn't averaged away.
    float worst = 0.0f;
    for (std::size_t i = 0; i < loop.size(); ++i)
        worst = std::max(worst, std::abs(loop[i] - straight[offset + i]));
    EXPECT_LT(worst, 1e-3f);
}

TEST(SoundRecipe, LoopSeamIsNoLargerThanAnyOtherStep) {
    const std::vector<float> loop = RenderSound(ParseSoundRecipe(RingingLoop(), "ringing"));
    float largestStep = 0.0f;
    for (std::size_t i = 1; i < loop.size(); ++i)
        largestStep = std::max(largestStep, std::abs(loop[i] - loop[i - 1]));
    // A player repeating the loop steps from the last sample to the first. That step may be as
    // large as the largest one inside the loop, but a larger one could be heard as a click.
    EXPECT_LE(std::abs(loop.front() - loop.back()), largestStep);
    EXPECT_GT(std::abs(loop.back()), 0.0f) << "the tail must have wrapped around to the start";
}

TEST(SoundRecipe, EveryRecipeOfTheGameIsLevelledWithoutClipping) {
    const std::filesystem::path folder = std::filesystem::path(GRIDGAMI_ASSETS_DIR) / "sounds";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json")
            continue;
        ++count;
        SCOPED_TRACE(entry.path().filename().string());
        const SoundRecipe recipe = LoadSoundRecipe(entry.path());
        const std::vector<float> samples = RenderSound(recipe);
        const float peak = Peak(samples);
        EXPECT_LE(peak, recipe.ceiling + 1e-6);
        const double loudness = GatedLoudnessDb(samples, recipe.sampleRate);
        // Either at the target, or held below it because the peak reached the ceiling.
        if (peak < recipe.ceiling - 1e-3) {
            EXPECT_NEAR(loudness, recipe.loudnessDb, 0.1);
        } else {
            EXPECT_LT(loudness, recipe.loudnessDb);
        }
        if (recipe.loop) {
            EXPECT_GE(samples.size(), 30u * recipe.sampleRate) << "music loops last at least 30 s";
        }
    }
    // Without a lower bound on the count, an empty folder would let the test pass with nothing
    // checked.
    EXPECT_GE(count, 7);
}

TEST(SoundRecipe, RejectsMalformedRecipesNamingTheProblem) {
    struct Case {
        const char* name;
        const char* change; // JSON merge patch applied to the ringing loop
        const char* message;
    };
    // A merge patch merges objects key by key but replaces arrays whole. So the echo case changes
    // only the feedback and keeps the seconds and mix, while a "tracks" case drops both original
    // tracks. With loopBeats 9 the tracks still last 8 beats and no longer match.
    const Case cases[] = {
        {"track shorter than the loop", R"({"loopBeats": 9})", "not loopBeats"},
        {"unknown instrument", R"({"tracks": [{"instrument": "tuba", "notes": "C4:8"}]})", "unknown instrument"},
        {"bad waveform", R"({"instruments": {"bell": {"wave": "kazoo"}}})", "unknown waveform"},
        {"bad note", R"({"tracks": [{"instrument": "bell", "notes": "H4:8"}]})", "not a note name"},
        {"step without length", R"({"tracks": [{"instrument": "bell", "notes": "C4"}]})", "needs a length"},
        {"runaway echo", R"({"echo": {"feedback": 1.2}})", "feedback"},
        {"no tracks", R"({"tracks": []})", "tracks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case patches a fresh copy, so faults don't add up from one case to the next.
        nlohmann::json json = RingingLoop();
        json.merge_patch(nlohmann::json::parse(c.change));
        try {
            ParseSoundRecipe(json, "broken");
            // Reached only if parsing didn't throw. It records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "accepted";
        } catch (const PipelineError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
            // The name passed to the parser must appear in the message too, so that an author can
            // tell which recipe is at fault.
            EXPECT_NE(std::string(error.what()).find("broken"), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace gridgami::pipeline
