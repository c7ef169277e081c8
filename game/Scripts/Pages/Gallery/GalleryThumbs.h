#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/image/Image.h"
#include "engine/image/Result.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "widgets/core/SpriteWidget.h"
#include "widgets/core/TextureWidget.h"
#include "widgets/input/IPointerHandler.h"

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace engine {
class Texture;
template <class T>
class TypeBuilder;
} // namespace engine

namespace gridgami {

// One drawing of the gallery: its thumbnail in the strip, and the capture shown large in the preview once it is
// selected (by a tap or by the page). The capture is read and decoded on a worker; a capture that is missing or
// broken shows the thumbnail enlarged instead, and one that is neither leaves the preview empty; either is
// logged once. The thumbnail's own picture is handed in decoded (SetThumbTexture). Main thread only.
class GalleryThumbs : public engine::Component, public widgets::IPointerHandler {
public:
    static constexpr float MipMapBias = -1.5f;

    static void Reflect(engine::TypeBuilder<GalleryThumbs>& type);

    // Raised with this thumbnail as it is selected.
    engine::Event<GalleryThumbs*> OnClickEvent;
    engine::Ref<widgets::TextureWidget> ScreenshotImage;
    engine::Ref<widgets::TextureWidget> ThumbImage;
    std::string ThumbImagePath;
    std::string FullSizeImagePath;
    engine::Ref<widgets::SpriteWidget> OwnBackground;

    GalleryThumbs();
    ~GalleryThumbs() override;

    bool IsSelected() const { return _isSelected; }
    void SetIsSelected(bool selected);

    // Shows the capture in the preview, raises OnClickEvent, then marks this one selected.
    void Select();
    void OnClick() override { Select(); }

    // The thumbnail's picture, owned from now on; none leaves an empty frame.
    void SetThumbTexture(std::unique_ptr<engine::Texture> texture);
    const engine::Texture* ThumbTexture() const { return _thumb.get(); }
    // Whether the selected capture is still being read.
    bool PreviewPending() const { return _pendingPreview.valid(); }

    // Width and height from a PNG header (the IHDR fields); (0, 0) for 30 bytes or fewer.
    static engine::Vector2 GetPNGTextureSize(std::span<const std::uint8_t> bytes);
    // `size` scaled to fit `box` keeping its aspect ratio, each side truncated; none for a size without area.
    static std::optional<engine::Vector2> FitPreview(engine::Vector2 size, engine::Vector2 box);

protected:
    void Update() override;

private:
    struct Preview {
        engine::DecodeResult Picture = engine::DecodeResult::Failure("not read");
        std::string CaptureError;
    };
    static Preview ReadPreview(const std::string& capture, const std::string& thumb);
    void ShowPreview(Preview preview);

    engine::Vector2 _previewSize{900, 716};
    bool _isSelected = false;
    std::unique_ptr<engine::Texture> _thumb;
    std::unique_ptr<engine::Texture> _preview;
    std::future<Preview> _pendingPreview;
};

} // namespace gridgami
