#pragma once

#include <filesystem>
#include <string>

namespace engine {
class Renderer;
}

namespace gridgami::app {

// Screenshots of what the game shows now. Main thread only.
class FrameCapture {
public:
    // Redraws the whole screen from the current state (without stepping the game), reads it back and writes
    // it as PNG, creating its folder when that alone is missing (never a chain of folders, so a mistyped path
    // fails instead of growing one anywhere). Returns what went wrong, empty on success; a file already
    // there is replaced whole or not at all. The next frame is drawn in full, so a window shows it again.
    static std::string WritePng(engine::Renderer& renderer, const std::filesystem::path& file);
};

} // namespace gridgami::app
