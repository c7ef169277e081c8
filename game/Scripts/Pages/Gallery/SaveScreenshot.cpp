/*
 * Takes a drawing from the screen to a finished save without blocking the main thread on encoding
 * or disk work. CaptureScreen works out the rectangle, reads the pixels and leaves a future in
 * _pending; Update polls that future and Deliver logs, stores and announces the outcome. A capture
 * with nothing to read takes the same path through a future that is already complete, so listeners
 * see one kind of ending. The valid future is also the busy flag that keeps two saves from
 * overlapping.
 */
#include "game/Scripts/Pages/Gallery/SaveScreenshot.h"

#include "engine/core/Log.h"
#include "engine/core/WorkerPool.h"
#include "engine/image/PixelFormat.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Screen.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Application.h"
#include "game/Scripts/OptionsProvider.h"

#include <algorithm>
#include <chrono>
#include <exception>

namespace gridgami {
namespace {

// x from the left and y from the top, as the rectangle's formula takes them.
engine::Vector2 WorldToScreenPixels(const engine::Camera& camera, engine::Vector3 world) {
    const engine::Vector3 viewport = camera.WorldToViewportPoint(world);
    const auto width = static_cast<float>(engine::Screen::Width());
    const auto height = static_cast<float>(engine::Screen::Height());
    // Viewport y grows upwards, so it is flipped: 0.25 on a screen 1000 high becomes 1000 - 250 =
    // 750 from the top.
    return {viewport.x * width, height - viewport.y * height};
}

// Wraps a known outcome so that Update delivers it like a worker's, and SaveCompleted is not
// raised from inside CaptureScreen. The shared state outlives the local promise because the
// returned future holds it.
std::future<GallerySaveResult> Ready(GallerySaveResult result) {
    std::promise<GallerySaveResult> promise;
    promise.set_value(std::move(result));
    return promise.get_future();
}

} // namespace

void SaveScreenshot::Reflect(engine::TypeBuilder<SaveScreenshot>& type) {
    type.Field("ScreenshotPointTopLeft", &SaveScreenshot::ScreenshotPointTopLeft)
        .Field("ScreenshotPointBottomRight", &SaveScreenshot::ScreenshotPointBottomRight)
        .Lookup("_capturePath", &SaveScreenshot::_capturePath)
        .Lookup("_thumbsPath", &SaveScreenshot::_thumbsPath)
        .NotReflected("SaveCompleted")
        .NotReflected("_pending")
        .NotReflected("_lastResult");
}

void SaveScreenshot::Awake() {
    ReadFolders();
}

void SaveScreenshot::ReadFolders() {
    _capturePath = GalleryHelper::CapturePath();
    _thumbsPath = GalleryHelper::ThumbsPath();
}

engine::PixelRect SaveScreenshot::GetCaptureRect() const {
    const engine::Camera* camera = engine::Camera::Main();
    const engine::SceneObject* topLeft = ScreenshotPointTopLeft.Get();
    const engine::SceneObject* bottomRight = ScreenshotPointBottomRight.Get();
    if (!camera || !topLeft || !bottomRight)
        return {};
    const engine::Vector2 tl = WorldToScreenPixels(*camera, topLeft->GetTransform().Position());
    const engine::Vector2 br = WorldToScreenPixels(*camera, bottomRight->GetTransform().Position());
    const int screenHeight = engine::Screen::Height();
    const auto x = static_cast<int>(tl.x);
    // Back to a bottom-left origin, where the lower marker gives the start: with a screen 1000
    // high and markers at y 200 and 900 from the top, y is 100 and the height 700.
    const auto y = static_cast<int>(static_cast<float>(screenHeight) - br.y);
    const auto width = static_cast<int>(br.x - tl.x);
    const auto height = static_cast<int>(br.y - tl.y);
    const int left = std::max(x, 0);
    const int bottom = std::max(y, 0);
    // The far edges use the unclamped x and y, so cutting one side does not move the other. With x
    // = -50 and width 600, left is 0 and right 550, which gives a width of 550 and not 600.
    const int right = std::min(x + width, engine::Screen::Width());
    const int top = std::min(y + height, screenHeight);
    // Also catches markers in swapped places, whose negative width or height puts the far edge
    // before the near one.
    if (right <= left || top <= bottom)
        return {};
    return {left, bottom, right - left, top - bottom};
}

bool SaveScreenshot::CaptureScreen() {
    if (IsSaving()) {
        engine::Log::Warning("SaveScreenshot: a save is still running; this capture is refused.");
        return false;
    }
    // A saver that has never been active has not read its folders yet.
    if (_capturePath.empty())
        ReadFolders();
    const std::int64_t timeStamp = GalleryHelper::TimeStamp();
    const engine::PixelRect rect = GetCaptureRect();
    engine::RenderDevice* device = engine::RenderDevice::Current();
    if (rect.width <= 0 || rect.height <= 0 || !device) {
        // Without pixels Run returns before it touches the disk, but it fills in the time stamp
        // and file names, so the refusal names the drawing like any other failure.
        GallerySaveResult refused = GallerySave::Run({}, timeStamp, _capturePath, _thumbsPath);
        refused.Error = device ? "the capture rectangle is empty or off the screen; " + refused.Error
                               : "there is no screen to read; " + refused.Error;
        _pending = Ready(std::move(refused));
        return true;
    }
    engine::Image pixels = device->ReadPixels(rect);
    if (OptionsProvider* options = Application::AppOptions.get())
        options->SaveScreenFormat(static_cast<int>(engine::PixelFormat::RGBA32));
    // The job takes the pixels and copies of the folder names and does not use this component. It
    // is mutable because the pixels are moved on into Run.
    _pending = engine::WorkerPool::Shared().Submit(
        [pixels = std::move(pixels), timeStamp, capturePath = _capturePath, thumbsPath = _thumbsPath]() mutable {
            return GallerySave::Run(std::move(pixels), timeStamp, capturePath, thumbsPath);
        });
    return true;
}

void SaveScreenshot::Update() {
    if (!_pending.valid() || _pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    GallerySaveResult result;
    try {
        // Taking the result empties _pending even when it throws, so IsSaving is already false
        // when SaveCompleted is raised and a handler may start the next capture. After an
        // exception the result holds only the error, with Saved false and no file names.
        result = _pending.get();
    } catch (const std::exception& error) {
        // Out of memory or a fault in the encoder: still an outcome the page must hear of.
        result.Error = std::string("the save stopped: ") + error.what();
    }
    Deliver(std::move(result));
}

void SaveScreenshot::Deliver(GallerySaveResult result) {
    if (!result.Saved)
        engine::Log::Error("SaveScreenshot: the drawing was not saved: " + result.Error);
    // Stored before the event, so a handler that asks LastResult sees the same outcome it is being
    // told about.
    _lastResult = result;
    SaveCompleted.Raise(*_lastResult);
}

} // namespace gridgami
