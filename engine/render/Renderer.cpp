#include "engine/render/Renderer.h"

#include "engine/render/Camera.h"
#include "engine/render/PixelRects.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"

namespace engine {

Renderer::Renderer(Engine& engine, RenderDevice& device) : _engine(engine), _device(device) {
    _engine.Render.Add(this, &Renderer::RenderFrame);
    _engine.Present.Add(this, &Renderer::Present);
    _resized = Screen::Resized().AddScoped([this] { _fullRedrawPending = true; });
}

Renderer::~Renderer() {
    _engine.Render.Remove(this, &Renderer::RenderFrame);
    _engine.Present.Remove(this, &Renderer::Present);
}

void Renderer::AddProducer(DrawItemProducer& producer) {
    _producers.Add(&producer, &DrawItemProducer::CollectDrawItems);
}

void Renderer::RemoveProducer(DrawItemProducer& producer) {
    _producers.Remove(&producer, &DrawItemProducer::CollectDrawItems);
}

void Renderer::RenderFrame() {
    _device.ResetStats();
    const bool contentsLost = _device.BeginFrame();
    _list.Clear();
    _producers.Raise(_list);
    _list.Sort();

    const std::span<const DrawItem> items = _list.Items();
    _bounds.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        _bounds[i] = ScreenBounds(items[i]);

    const Camera* camera = Camera::Main();
    const Color32 background(camera ? camera->BackgroundColor : Color::Black());
    const bool full = contentsLost || _fullRedrawPending || _alwaysFullRedraw || !_device.PreservesContents() ||
                      _lastBackground != background;
    const std::span<const PixelRect> damage =
        _damage.Update(items, _bounds, {0, 0, _device.Width(), _device.Height()}, full);
    _lastDamage.assign(damage.begin(), damage.end());
    _fullRedrawPending = false;
    _lastBackground = background;

    // What stays on the screen keeps its kept images, so a redraw under a popup that opens over it stretches
    // nothing anew however long it stood.
    const bool draws = !_lastDamage.empty();
    if (draws)
        _device.KeepImagesOf(items);
    _device.ReleaseUnused(draws);
    for (const PixelRect& area : _lastDamage)
        DrawRect(area, background);
    _frameDrawn = !_lastDamage.empty();
    _lastStats = _device.Stats();
}

// Clears area and draws, in order, every item that reaches into it, each clipped to area and its own clip. What
// lies under an item that covers all of area with opaque pixels cannot show: drawing starts at the topmost such
// item, without the clear (so a splash screen over the first page waits neither for the page's pictures nor for
// their drawing).
void Renderer::DrawRect(const PixelRect& area, Color32 background) {
    const std::span<const DrawItem> items = _list.Items();
    std::size_t first = 0;
    for (std::size_t i = items.size(); i-- > 0;)
        if (CoversOpaquely(i, area)) {
            first = i + 1;
            break;
        }
    _device.SetClip(area);
    if (first == 0)
        _device.Fill(area, background);
    for (std::size_t i = first == 0 ? 0 : first - 1; i < items.size(); ++i) {
        if (!Overlaps(_bounds[i], area))
            continue;
        const DrawItem& item = items[i];
        const Texture* texture = item.MainTexture.Get();
        if (!texture && !item.MainTexture.Id().IsNull())
            continue;
        const PixelRect clip = item.Clip ? Intersection(*item.Clip, area) : area;
        if (!_batch.empty() && (texture != _batchTexture || item.Blend != _batchBlend || clip != _batchClip))
            Flush();
        _batchTexture = texture;
        _batchBlend = item.Blend;
        _batchClip = clip;
        _batch.insert(_batch.end(), item.Vertices.begin(), item.Vertices.end());
    }
    Flush();
}

bool Renderer::CoversOpaquely(std::size_t index, const PixelRect& area) const {
    if (Intersection(_bounds[index], area) != area)
        return false;
    const DrawItem& item = _list.Items()[index];
    const Texture* texture = item.MainTexture.Get();
    if (!texture)
        return false;
    std::optional<PixelRect> cover = _device.OpaqueCover(*texture, item.Blend, item.Vertices);
    if (cover && item.Clip)
        cover = Intersection(*cover, *item.Clip);
    return cover && Intersection(*cover, area) == area;
}

void Renderer::Flush() {
    if (_batch.empty())
        return;
    _device.SetClip(_batchClip);
    _device.DrawQuads(_batchTexture, _batchBlend, _batch);
    _batch.clear();
}

void Renderer::Present() {
    if (_frameDrawn)
        _device.Present(_lastDamage);
}

} // namespace engine
