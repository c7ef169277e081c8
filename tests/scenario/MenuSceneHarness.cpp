/*
 * Loads the main scene with its sound calls recorded and counts clips in them.
 */
#include "tests/scenario/MenuSceneHarness.h"

namespace gridgami::test {

void MenuSceneHarness::Open() {
    ASSERT_TRUE(LoadMainScene(&audioCalls));
    Wait(2);
    ASSERT_TRUE(Active("Root/MainMenuPage"));
}

int MenuSceneHarness::Plays(std::string_view clip) const {
    // The closing space keeps `click` from matching `click2`.
    const std::string wanted = "Play " + std::string(clip) + " ";
    int plays = 0;
    for (const std::string& call : audioCalls)
        plays += call.starts_with(wanted) ? 1 : 0;
    return plays;
}

} // namespace gridgami::test
