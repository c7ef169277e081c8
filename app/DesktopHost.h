#pragma once

#include "app/CommandLine.h"

namespace gridgami::app {

// Runs the engine's frame loop in an SDL window (or headless), paced to the display or 60 frames per second,
// until the window is closed, the game quits or the frame budget of the command line is spent.
int RunDesktop(const CommandLine& options);

} // namespace gridgami::app
