#pragma once

#include "tests/scenario/MainSceneHarness.h"

#include <string>
#include <string_view>
#include <vector>

namespace gridgami::test {

// The main scene from its start page with every call that reaches the sound output noted in `audioCalls`, so a
// test hears what the menus play.
class MenuSceneHarness : public MainSceneHarness {
protected:
    // Loads the main scene; returns once the start page is in place.
    void Open();
    // How many times the output was asked to play the clip named `clip`.
    int Plays(std::string_view clip) const;

    std::vector<std::string> audioCalls;
};

} // namespace gridgami::test
