#pragma once

#include "engine/math/Vector2.h"

#include <filesystem>
#include <string>
#include <vector>

namespace gridgami::app {

// One line of a session script, checked and ready to run. Plain value.
struct ScriptCommand {
    enum class Kind {
        WaitSeconds,
        WaitFrames,
        Tap,
        Press,
        Move,
        Release,
        MouseDown,
        MouseMove,
        MouseUp,
        Back,
        KeyDown,
        KeyUp,
        Key,
        Wheel,
        Resize,
        FocusLost,
        FocusGained,
        Screenshot,
        Dump,
        ExpectActive,
        ExpectInactive,
        ExpectUnder,
        Scene,
        Quit
    };

    Kind Type = Kind::Quit;
    // 1-based line in the script file.
    int Line = 0;
    // The line as written, without its comment, for messages.
    std::string Text;
    // Screen pixels from the bottom left; the wheel's movement for Wheel; the new size for Resize.
    engine::Vector2 Position;
    int Finger = 0;
    // The SDL key code of key commands.
    int KeyCode = 0;
    double Seconds = 0;
    int Frames = 0;
    // What the command reads or writes: the file of screenshot, dump and scene, the object of expect.
    std::string Path;
    // The subtree a dump writes; empty for the whole live scene.
    std::string ObjectPath;
};

// A parsed session script (README, "Running and scripting").
struct SessionScript {
    // How messages name the script.
    std::string Name;
    // Relative scene files are found from here: the folder of the script file.
    std::filesystem::path Folder;
    std::vector<ScriptCommand> Commands;
};

} // namespace gridgami::app
