/*
 * Runs one gallery thumbnail: its small picture, its selected look and the large preview it fills.
 * Select raises the click event, marks the thumbnail and sends a read to the worker pool; Update
 * polls for the result and passes it to ShowPreview, which makes the texture on the main thread.
 * The screenshot widget shows a texture that the thumbnail owns, so an old preview is kept until
 * the widget shows something else.
 */
#include "game/Scripts/Pages/Gallery/GalleryThumbs.h"

#include "engine/core/Log.h"
#include "engine/core/WorkerPool.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Texture.h"
#include "game/Scripts/GameConsts.h"
#include "game/Scripts/Pages/Gallery/GalleryPicture.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace gridgami {
namespace {

// Joins four bytes, highest first: 00 00 03 84 gives 3 * 256 + 132 = 900. Each byte is widened
// before the shift, since a byte of 0x80 or more shifted by 24 would not fit a signed int. The
// caller must make sure that offset + 3 is inside the span.
std::uint32_t BigEndian32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return std::uint32_t{bytes[offset]} << 24 | std::uint32_t{bytes[offset + 1]} << 16 |
           std::uint32_t{bytes[offset + 2]} << 8 | std::uint32_t{bytes[offset + 3]};
}

} // namespace

void GalleryThumbs::Reflect(engine::TypeBuilder<GalleryThumbs>& type) {
    type.Field("ScreenshotImage", &GalleryThumbs::ScreenshotImage)
        .Field("ThumbImage", &GalleryThumbs::ThumbImage)
        .Field("ThumbImagePath", &GalleryThumbs::ThumbImagePath)
        .Field("FullSizeImagePath", &GalleryThumbs::FullSizeImagePath)
        .Field("OwnBackground", &GalleryThumbs::OwnBackground)
        .Lookup("_previewSize", &GalleryThumbs::_previewSize)
        .Lookup("_isSelected", &GalleryThumbs::_isSelected)
        .NotReflected("OnClickEvent")
        .NotReflected("_thumb")
        .NotReflected("_preview")
        .NotReflected("_pendingPreview");
}

// Defined here, where Texture is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
GalleryThumbs::GalleryThumbs() = default;
GalleryThumbs::~GalleryThumbs() = default;

void GalleryThumbs::SetIsSelected(bool selected) {
    _isSelected = selected;
    if (widgets::SpriteWidget* background = OwnBackground.Get())
        background->SpriteName = std::string(selected ? GameConsts::GalleryLightBgName : GameConsts::GalleryBgName);
    // Dropping the future keeps a late read of a deselected thumbnail from replacing the preview
    // of the one selected after it.
    if (!selected)
        _pendingPreview = {};
}

engine::Vector2 GalleryThumbs::GetPNGTextureSize(std::span<const std::uint8_t> bytes) {
    if (bytes.size() <= 30)
        return {0, 0};
    // A PNG starts with an 8-byte signature, then the IHDR chunk's 4-byte length and 4-byte type,
    // which puts the width at 16 and the height at 20.
    return {static_cast<float>(BigEndian32(bytes, 16)), static_cast<float>(BigEndian32(bytes, 20))};
}

std::optional<engine::Vector2> GalleryThumbs::FitPreview(engine::Vector2 size, engine::Vector2 box) {
    if (!(size.x > 0 && size.y > 0))
        return std::nullopt;
    // The tighter side decides. A 1200 x 800 picture in a 900 x 716 box has ratios 0.75 and 0.895,
    // so it becomes 900 x 600. Smaller pictures are enlarged the same way.
    const float scale = std::min(box.x / size.x, box.y / size.y);
    return engine::Vector2{std::trunc(size.x * scale), std::trunc(size.y * scale)};
}

void GalleryThumbs::SetThumbTexture(std::unique_ptr<engine::Texture> texture) {
    if (texture)
        texture->SetMipMapBias(MipMapBias);
    _thumb = std::move(texture);
    if (widgets::TextureWidget* image = ThumbImage.Get())
        image->Texture = _thumb.get();
}

// Runs on a worker, so it is static and works from its arguments alone. The capture's error
// travels beside the picture for ShowPreview to log; if the thumbnail fails too, Picture holds
// that second error.
GalleryThumbs::Preview GalleryThumbs::ReadPreview(const std::string& capture, const std::string& thumb) {
    Preview preview;
    preview.Picture = GalleryPicture::Read(capture);
    if (!preview.Picture) {
        preview.CaptureError = preview.Picture.Error();
        preview.Picture = GalleryPicture::Read(thumb);
    }
    return preview;
}

// The page's handler of OnClickEvent deselects every thumbnail, this one too, so the read starts once it is
// selected again.
void GalleryThumbs::Select() {
    OnClickEvent.Raise(this);
    SetIsSelected(true);
    // The job copies both paths, so it does not depend on this object while it runs.
    _pendingPreview = engine::WorkerPool::Shared().Submit(
        [capture = FullSizeImagePath, thumb = ThumbImagePath] { return ReadPreview(capture, thumb); });
}

void GalleryThumbs::Update() {
    // A preview shown by a thumbnail no longer selected goes once another picture has taken its place.
    if (_preview && !_isSelected && (!ScreenshotImage || ScreenshotImage->Texture.Get() != _preview.get()))
        _preview.reset();
    // The zero wait only asks whether the job is done and never holds up the frame. Taking the
    // result empties the future, so each read is shown once.
    if (!_pendingPreview.valid() || _pendingPreview.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    ShowPreview(_pendingPreview.get());
}

void GalleryThumbs::ShowPreview(Preview preview) {
    if (!preview.CaptureError.empty())
        engine::Log::Error("GalleryThumbs: " + preview.CaptureError +
                           (preview.Picture ? "; the thumbnail is shown instead" : ""));
    widgets::TextureWidget* screenshot = ScreenshotImage.Get();
    if (!preview.Picture) {
        engine::Log::Error("GalleryThumbs: " + preview.Picture.Error() + "; the preview stays empty");
        if (screenshot && _preview && screenshot->Texture.Get() == _preview.get())
            screenshot->Texture = nullptr;
        return;
    }
    engine::Image picture = std::move(preview.Picture).Value();
    // The size is taken before the pixels are moved into the texture below.
    const std::optional<engine::Vector2> fitted =
        FitPreview({static_cast<float>(picture.Width()), static_cast<float>(picture.Height())}, _previewSize);
    if (!screenshot || !fitted)
        return;
    _preview = std::make_unique<engine::Texture>(std::move(picture));
    screenshot->Texture = _preview.get();
    screenshot->Width = static_cast<int>(fitted->x);
    screenshot->Height = static_cast<int>(fitted->y);
    screenshot->MarkAsChanged();
}

} // namespace gridgami
