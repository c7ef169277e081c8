#pragma once

#include "app/CommandLine.h"

namespace gridgami::app {

// Runs the game as the command line says, with every layer's types and asset loaders registered and the
// resource pack mounted (ResourcePackLocator; none found is exit code 1): in an SDL window paced to the target frame
// rate (sleeping, not spinning, through idle frames), or headless on the virtual clock; optionally opening a scene,
// playing a session script and writing a screenshot of the last frame. Runs until the window is closed, the game quits,
// the frame budget is spent, the script ends or SIGINT or SIGTERM comes (ShutdownSignals). The data folder
// (--data-dir for this run) is locked for the run; one another game holds is exit code 1. A window with no display to
// show it on is refused (exit code 1). An exception that escapes a frame is logged and the next frame runs. Before it
// returns, the scene is gone and the game's services with it, the options store on disk. Returns the process exit
// code: 0, 1 when a script check failed or the run could not finish, 2 for a bad scene or script file, 3 when the
// run of an exercise (--exercise) ended before it was complete, 130 or 143 after SIGINT or SIGTERM. The parent
// config file is read once per run; the command line wins over it (ApplyParentConfig). Messages go to engine::Log. Main
// thread only; no other Engine may exist meanwhile.
int RunDesktop(const CommandLine& options);

} // namespace gridgami::app
