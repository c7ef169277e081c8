#pragma once

#include "engine/audio/AudioSystem.h"
#include "engine/core/Boxed.h"
#include "engine/input/Key.h"
#include "engine/math/Vector2.h"
#include "engine/render/HeadlessRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/resources/ResourceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/storage/TemporaryFolder.h"
#include "widgets/input/UIEventSystem.h"
#include "widgets/render/WidgetRenderer.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class InputScript;
}
namespace BrightloomLib {
class TasksManagerBase;
}

namespace gridgami {
class ColorButtonSet;
class DrawingPage;
class DrawingPageController;
class DrawingSheet;
class MouseController;
} // namespace gridgami

namespace gridgami::test {

// The game's main scene from the built pack, run in this process on the virtual clock at 1280 × 800 with the
// drawing page opened as --page would open it, so a test reaches the page's parts directly and taps through the
// real pointer dispatcher. Options and drawings go to `data`, a fresh folder.
class DrawingPageHarness : public ::testing::Test {
protected:
    static constexpr int Width = 1280;
    static constexpr int Height = 800;

    DrawingPageHarness();
    ~DrawingPageHarness() override;
    void SetUp() override;
    void TearDown() override;

    // Loads the main scene and, once the game has started, opens the drawing page with `arg` (and `manager` in
    // place of the game's own task manager, when given); returns when the page is in place.
    void Open(const engine::Boxed& arg, BrightloomLib::TasksManagerBase* manager = nullptr);
    // From the page the drawing page went back to, opens it again with `arg`, as the menus do.
    void Reopen(const engine::Boxed& arg);
    void Frames(int count);
    // Runs frames, giving the save worker a moment between them, until `done` holds (true) or 600 frames passed.
    bool FramesUntil(const std::function<bool()>& done);
    // Game time since the scene loaded, in seconds.
    double Now() const;
    void Wait(double seconds);
    // A finger down on a screen point, then up a frame later.
    void Tap(engine::Vector2 screen);
    // A tap on the screen point under the object's origin.
    void TapObject(std::string_view path);
    void Back();
    // A key down, then up a frame later.
    void PressKey(engine::Key key);
    // Scripted input for what the helpers do not cover; valid after Open.
    engine::InputScript& Input() const;
    engine::Vector2 ScreenOf(const engine::SceneObject& object) const;
    // The centre of sheet cell (h, v), from the lower left, on the screen.
    engine::Vector2 Cell(int h, int v) const;

    engine::SceneObject& Object(std::string_view path) const;
    bool Active(std::string_view path) const;
    DrawingPage& Page() const;
    DrawingPageController& Controller() const;
    DrawingSheet& Sheet() const;
    ColorButtonSet& Colors() const;
    MouseController& Board() const;

    engine::test::TemporaryFolder folder;
    std::filesystem::path data = folder / "data";

private:
    struct Session;
    std::unique_ptr<Session> _session;
};

} // namespace gridgami::test
