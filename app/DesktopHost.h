#pragma once

#include "app/CommandLine.h"

namespace gridgami::app {

// Runs the game as the command line says, with every layer's types and asset loaders registered and the
// resource pack mounted (ResourcePackLocator; none found is exit code 1): in an SDL window paced to the target frame
// rate (sleeping, not spinning, through idle frames), or headless on the virtual clock; optionally opening a scene,
// playing a session script and writing a screenshot of the last frame. Runs until the window is closed, the game quits,
// the frame budget is spent or the script ends. Returns the process exit code: 0, 1 when a script check failed
// or the run could not finish, 2 for a bad scene or script file. Messages go to engine::Log. Main thread only;
// no other Engine may exist meanwhile.
int RunDesktop(const CommandLine& options);

} // namespace gridgami::app
