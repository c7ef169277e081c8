#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/image/PixelRect.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/Scripts/Pages/Gallery/GalleryHelper.h"
#include "game/Scripts/Pages/Gallery/GalleryLimit.h"
#include "game/Scripts/Pages/Gallery/GallerySave.h"

#include <future>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace gridgami {

// Saves what the drawing area shows into the gallery: the screen inside the two markers (the paper's corners) is
// read back on the main thread, and a job of the engine's worker pool encodes it, makes the thumbnail and writes
// both files (GallerySave). The outcome comes back on the main thread, in an Update after the job ends, through
// SaveCompleted. A save handed over is finished even when the scene goes away: the job owns what it touches, and
// the host joins the pool before it exits. Main thread only.
class SaveScreenshot : public engine::Component {
public:
    static constexpr std::string_view CaptureFolder = GalleryHelper::CaptureFolder;
    static constexpr std::string_view ThumbsFolder = GalleryHelper::ThumbsFolder;
    static constexpr std::string_view ScreenshotPath = GalleryHelper::ScreenshotPath;
    static constexpr std::string_view ImageExtension = GalleryHelper::ImageExtension;
    static constexpr std::size_t ScreenshotsLimit = GalleryLimit::ScreenshotsLimit;

    static void Reflect(engine::TypeBuilder<SaveScreenshot>& type);

    engine::Ref<engine::SceneObject> ScreenshotPointTopLeft;
    engine::Ref<engine::SceneObject> ScreenshotPointBottomRight;

    // Raised once for every capture that CaptureScreen accepted, failures included.
    engine::Event<const GallerySaveResult&> SaveCompleted;

    // Captures the frame just rendered (call it from a routine waiting for the end of the frame), stores the
    // capture's pixel format under "ScreenFormat" and starts the save. False, with a warning and no outcome, while
    // an earlier save runs; otherwise true, and the outcome follows, also when there was nothing to read (no
    // camera, marker or screen device, or a rectangle wholly off the screen).
    bool CaptureScreen();
    bool IsSaving() const { return _pending.valid(); }
    // The outcome of the last save that ended; empty before the first.
    const std::optional<GallerySaveResult>& LastResult() const { return _lastResult; }

    // The markers' rectangle in screen pixels from the bottom left, each side truncated toward zero, then clamped
    // to the screen; empty when a marker or the main camera is missing.
    engine::PixelRect GetCaptureRect() const;

protected:
    void Awake() override;
    void Update() override;

private:
    void ReadFolders();
    void Deliver(GallerySaveResult result);

    std::string _capturePath;
    std::string _thumbsPath;
    std::future<GallerySaveResult> _pending;
    std::optional<GallerySaveResult> _lastResult;
};

} // namespace gridgami
