#include "engine/render/WindowRenderDevice.h"

#include "tests/engine/render/RenderFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <memory>

namespace engine::testing {
namespace {

constexpr Color32 Red{255, 0, 0, 255};
constexpr Color32 Green{0, 255, 0, 255};

long long AreaOf(const std::vector<PixelRect>& rects) {
    long long area = 0;
    for (const PixelRect& rect : rects)
        area += static_cast<long long>(rect.width) * rect.height;
    return area;
}

// The software renderer on the window surface of SDL's dummy video driver, which keeps a surface as X11 does.
class WindowRenderDeviceTest : public ::testing::Test {
protected:
    static constexpr int Width = 96;
    static constexpr int Height = 64;

    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        _window = SDL_CreateWindow("test", 0, 0, Width, Height, SDL_WINDOW_HIDDEN);
        ASSERT_NE(_window, nullptr) << SDL_GetError();
        Screen::SetSize(Width, Height);
        _device = std::make_unique<WindowRenderDevice>(_window);
        _renderer = std::make_unique<Renderer>(_engine, *_device);
        _renderer->AddProducer(_producer);
    }
    void TearDown() override {
        _renderer.reset();
        _device.reset();
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    const RenderStats& Frame() {
        _engine.RunFrames(1);
        return _renderer->LastFrameStats();
    }

    SDL_Window* _window = nullptr;
    Engine _engine;
    std::unique_ptr<WindowRenderDevice> _device;
    std::unique_ptr<Renderer> _renderer;
    QuadProducer _producer;
};

TEST_F(WindowRenderDeviceTest, PresentsOnlyTheRectanglesAFrameChanged) {
    auto red = SolidTexture(Red);
    auto green = SolidTexture(Green);
    _producer.Items = {Quad(0, 0, Width, Height, red.get()), Quad(10, 10, 8, 8, green.get(), {255, 255, 255, 255}, 1),
                       Quad(60, 40, 8, 8, green.get(), {255, 255, 255, 255}, 1)};
    Frame();
    EXPECT_EQ(_device->Stats().PresentedRects, 1);
    EXPECT_EQ(_device->Stats().PresentedPixels, Width * Height) << "the first frame shows everything";

    _producer.Items[1] = Quad(12, 11, 8, 8, green.get(), {255, 255, 255, 255}, 1);
    Frame();
    const std::vector<PixelRect>& damage = _renderer->LastDamage();
    ASSERT_FALSE(damage.empty());
    EXPECT_EQ(_device->Stats().Presents, 1);
    EXPECT_EQ(_device->Stats().PresentedRects, static_cast<int>(damage.size()));
    EXPECT_EQ(_device->Stats().PresentedPixels, AreaOf(damage));
    EXPECT_LT(_device->Stats().PresentedPixels, Width * Height / 10);
    EXPECT_FALSE(_renderer->LastFrameDrewNothing());

    Frame();
    EXPECT_EQ(_device->Stats().Presents, 0);
    EXPECT_EQ(_device->Stats().PresentedPixels, 0);
    EXPECT_TRUE(_renderer->LastFrameDrewNothing());
}

TEST_F(WindowRenderDeviceTest, ANewWindowSurfaceIsDrawnWhole) {
    auto red = SolidTexture(Red);
    _producer.Items = {Quad(0, 0, 40, 40, red.get())};
    Frame();
    Frame();
    ASSERT_TRUE(_renderer->LastFrameDrewNothing());

    // No Screen resize reaches the renderer here: the device alone sees the surface change.
    SDL_SetWindowSize(_window, 120, 80);
    Frame();
    EXPECT_EQ(_device->Width(), 120);
    EXPECT_EQ(_renderer->LastDamage(), (std::vector<PixelRect>{{0, 0, 120, 80}}));
    EXPECT_EQ(_device->Stats().PresentedPixels, 120 * 80);
    const Image shown = _renderer->CaptureScreen();
    EXPECT_EQ(shown.GetPixel(20, 20), Red);
    EXPECT_EQ(shown.GetPixel(100, 70), Color32(0, 0, 0, 255));
}

// The host reads the screen size from the device as soon as the window says it was resized, before any frame:
// a renderer still on the old surface would give the old size, and the game would lay out and redraw only that.
TEST_F(WindowRenderDeviceTest, FollowingTheOutputGivesTheNewSizeBeforeTheNextFrame) {
    auto red = SolidTexture(Red);
    _producer.Items = {Quad(0, 0, Width, Height, red.get())};
    Frame();
    SDL_SetWindowSize(_window, Width * 2, Height * 2);
    SDL_PumpEvents();
    _device->FollowOutput();
    EXPECT_EQ(_device->Width(), Width * 2);
    EXPECT_EQ(_device->Height(), Height * 2);
    Screen::SetSize(_device->Width(), _device->Height());
    _producer.Items = {Quad(0, 0, Width * 2, Height * 2, red.get())};
    Frame();
    EXPECT_EQ(_device->Stats().PresentedPixels, Width * Height * 4) << "the new surface is drawn whole";
}

} // namespace
} // namespace engine::testing
