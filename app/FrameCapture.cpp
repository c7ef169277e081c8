/*
 * Renders the current state once more, reads the screen back and stores it as a PNG, with each
 * failure returned as text.
 */
#include "app/FrameCapture.h"

#include "engine/image/PngCodec.h"
#include "engine/render/Renderer.h"
#include "engine/storage/FileSystem.h"

namespace gridgami::app {

std::string FrameCapture::WritePng(engine::Renderer& renderer, const std::filesystem::path& file) {
    // A damage-tracked frame leaves earlier pixels in place; a full redraw makes the capture stand alone.
    renderer.RequestFullRedraw();
    renderer.RenderFrame();
    renderer.RequestFullRedraw();
    const engine::EncodeResult encoded = engine::PngCodec::Encode(renderer.CaptureScreen());
    // Encoding comes before any disk work, so a failure here leaves no new folder behind.
    if (!encoded)
        return "Cannot encode the screenshot " + file.string() + ": " + encoded.Error();
    const std::filesystem::path folder = file.parent_path();
    // A bare file name has an empty parent path and goes to the current folder.
    if (!folder.empty() && !engine::FileSystem::CreateDirectoryInExisting(folder))
        return "Cannot make the folder for the screenshot " + file.string();
    if (!engine::FileSystem::WriteAllBytes(file, encoded.Value()))
        return "Cannot write the screenshot " + file.string();
    return {};
}

} // namespace gridgami::app
