/*
 * Reads the same bytes as JSON text, first as a clip and then as a controller, and aborts when a
 * result breaks its own rules, which the fuzzer reports as a crash.
 */
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

// Any text must come back as a clip or controller, or as a message; what is read must keep its own invariants.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto clip = engine::AnimationClip::FromJson(text, "Fuzz");
    if (clip.Ok() == !clip.Error().empty())
        std::abort();
    // The range test is negated so that a NaN time, which fails both comparisons, aborts too.
    if (clip)
        for (const engine::AnimationEvent& event : clip.Value()->Events())
            if (!(event.Time >= 0 && event.Time <= clip.Value()->Length()))
                std::abort();
    const auto controller = engine::AnimatorController::FromJson(text, "Fuzz");
    if (controller.Ok() == !controller.Error().empty())
        std::abort();
    if (controller) {
        const auto& c = *controller.Value();
        if (c.States().empty() || c.DefaultState() >= c.States().size())
            std::abort();
        // To is required, From may be empty and is then skipped; with 3 states, index 2 passes and
        // 3 aborts.
        for (const engine::AnimatorTransition& transition : c.Transitions())
            if (transition.To >= c.States().size() || (transition.From && *transition.From >= c.States().size()))
                std::abort();
    }
    return 0;
}
