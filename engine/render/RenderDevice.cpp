#include "engine/render/RenderDevice.h"

#include "engine/core/Log.h"
#include "engine/render/PixelRects.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

RenderDevice* TheCurrent = nullptr;

SDL_BlendMode ToSdl(BlendMode blend) {
    // Premultiplied textures are uploaded with their colours divided back by alpha (see Prepare), because
    // SDL's software renderer has no custom blend modes; blending that copy by alpha gives the same result.
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

SDL_ScaleMode ToSdl(FilterMode filter) {
    return filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
}

void Unpremultiply(std::span<std::uint8_t> rgba) {
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned alpha = rgba[i + 3];
        for (std::size_t c = 0; c < 3; ++c)
            rgba[i + c] =
                alpha == 0 ? 0 : static_cast<std::uint8_t>(std::min(255u, (rgba[i + c] * 255u + alpha / 2) / alpha));
    }
}

// SDL's software renderer copies a quad of two triangles as a rectangle when it is axis-aligned, but then
// assumes its corners come top-left, top-right, bottom-right, bottom-left and that the texture is at most
// mirrored, not turned. So such quads are put in that order, and a turned one is split into four triangles
// around its centre, which the renderer draws as triangles. Other quads go as they are: 0-1-2, 0-2-3.
void AppendQuad(std::array<SDL_Vertex, 4> corners, std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
    const int base = static_cast<int>(vertices.size());
    const auto& p = corners;
    const bool axisAligned = (p[0].position.x == p[1].position.x && p[1].position.y == p[2].position.y &&
                              p[2].position.x == p[3].position.x && p[3].position.y == p[0].position.y) ||
                             (p[0].position.y == p[1].position.y && p[1].position.x == p[2].position.x &&
                              p[2].position.y == p[3].position.y && p[3].position.x == p[0].position.x);
    if (!axisAligned) {
        vertices.insert(vertices.end(), corners.begin(), corners.end());
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        return;
    }
    float left = p[0].position.x, top = p[0].position.y, right = left, bottom = top;
    for (const SDL_Vertex& corner : corners) {
        left = std::min(left, corner.position.x);
        top = std::min(top, corner.position.y);
        right = std::max(right, corner.position.x);
        bottom = std::max(bottom, corner.position.y);
    }
    if (left == right || top == bottom)
        return;
    // Slots: 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left (SDL's y runs down).
    std::array<SDL_Vertex, 4> ordered;
    for (const SDL_Vertex& corner : corners) {
        const bool isLeft = corner.position.x == left;
        const bool isTop = corner.position.y == top;
        ordered[isTop ? (isLeft ? 0 : 1) : (isLeft ? 3 : 2)] = corner;
    }
    const auto& o = ordered;
    const bool mirroredAtMost = o[0].tex_coord.x == o[3].tex_coord.x && o[1].tex_coord.x == o[2].tex_coord.x &&
                                o[0].tex_coord.y == o[1].tex_coord.y && o[3].tex_coord.y == o[2].tex_coord.y;
    vertices.insert(vertices.end(), ordered.begin(), ordered.end());
    if (mirroredAtMost) {
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        return;
    }
    SDL_Vertex centre{};
    float r = 0.f, g = 0.f, b = 0.f, a = 0.f;
    for (const SDL_Vertex& corner : ordered) {
        centre.position.x += corner.position.x / 4.f;
        centre.position.y += corner.position.y / 4.f;
        centre.tex_coord.x += corner.tex_coord.x / 4.f;
        centre.tex_coord.y += corner.tex_coord.y / 4.f;
        r += corner.color.r / 4.f;
        g += corner.color.g / 4.f;
        b += corner.color.b / 4.f;
        a += corner.color.a / 4.f;
    }
    centre.color = {static_cast<Uint8>(r + 0.5f), static_cast<Uint8>(g + 0.5f), static_cast<Uint8>(b + 0.5f),
                    static_cast<Uint8>(a + 0.5f)};
    vertices.push_back(centre);
    const int c = base + 4;
    indices.insert(indices.end(), {c, base, base + 1, c, base + 1, base + 2, c, base + 2, base + 3, c, base + 3, base});
}

} // namespace

RenderDevice::RenderDevice() {
    TheCurrent = this;
}

RenderDevice::~RenderDevice() {
    Attach(nullptr);
    if (TheCurrent == this)
        TheCurrent = nullptr;
}

RenderDevice* RenderDevice::Current() {
    return TheCurrent;
}

void RenderDevice::Attach(SDL_Renderer* renderer) {
    DropTextures();
    if (_renderer)
        SDL_DestroyRenderer(_renderer);
    _renderer = renderer;
    _clip.reset();
}

void RenderDevice::DropTextures() {
    for (auto& [key, uploaded] : _textures)
        SDL_DestroyTexture(uploaded.Handle);
    _textures.clear();
}

int RenderDevice::Width() const {
    int width = 0;
    SDL_GetRendererOutputSize(_renderer, &width, nullptr);
    return width;
}

int RenderDevice::Height() const {
    int height = 0;
    SDL_GetRendererOutputSize(_renderer, nullptr, &height);
    return height;
}

void RenderDevice::SetClip(const PixelRect& clip) {
    if (_clip == clip)
        return;
    _clip = clip;
    const SDL_Rect rect{clip.x, Height() - clip.y - clip.height, clip.width, clip.height};
    SDL_RenderSetClipRect(_renderer, &rect);
}

void RenderDevice::Fill(const PixelRect& area, Color32 color) {
    const SDL_Rect rect{area.x, Height() - area.y - area.height, area.width, area.height};
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(_renderer, &rect);
    ++_stats.Fills;
}

RenderDevice::Uploaded* RenderDevice::Prepare(const Texture& texture, BlendMode blend) {
    const bool premultiplied = blend == BlendMode::Premultiplied;
    Uploaded& uploaded = _textures[{texture.Id(), premultiplied}];
    if (uploaded.Handle && uploaded.Revision == texture.Revision())
        return &uploaded;

    const Image& image = texture.GetImage();
    if (uploaded.Handle && (uploaded.Width != image.Width() || uploaded.Height != image.Height())) {
        SDL_DestroyTexture(uploaded.Handle);
        uploaded = {};
    }
    if (!uploaded.Handle) {
        uploaded.Handle = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.Width(),
                                            image.Height());
        if (!uploaded.Handle) {
            Log::Error("Cannot create the GPU copy of texture '" + texture.Name() + "': " + SDL_GetError());
            _textures.erase({texture.Id(), premultiplied});
            return nullptr;
        }
        uploaded.Width = image.Width();
        uploaded.Height = image.Height();
    }
    // Image rows are bottom-up and go up as they are, so SDL's v (down from its first row) is our v (up).
    const std::uint8_t* pixels = image.Pixels().data();
    if (premultiplied) {
        _scratch.assign(image.Pixels().begin(), image.Pixels().end());
        Unpremultiply(_scratch);
        pixels = _scratch.data();
    }
    SDL_UpdateTexture(uploaded.Handle, nullptr, pixels, static_cast<int>(image.RowBytes()));
    uploaded.Revision = texture.Revision();
    ++_stats.Uploads;
    return &uploaded;
}

void RenderDevice::DrawQuads(const Texture* texture, BlendMode blend, std::span<const DrawVertex> vertices) {
    const std::size_t quads = vertices.size() / 4;
    if (quads == 0)
        return;
    SDL_Texture* handle = nullptr;
    if (texture) {
        Uploaded* uploaded = Prepare(*texture, blend);
        if (!uploaded)
            return;
        handle = uploaded->Handle;
        if (uploaded->Filter != texture->Filter()) {
            SDL_SetTextureScaleMode(handle, ToSdl(texture->Filter()));
            uploaded->Filter = texture->Filter();
        }
        if (uploaded->Blend != blend) {
            SDL_SetTextureBlendMode(handle, ToSdl(blend));
            uploaded->Blend = blend;
        }
    } else {
        SDL_SetRenderDrawBlendMode(_renderer, ToSdl(blend));
    }

    const float height = static_cast<float>(Height());
    _vertices.clear();
    _indices.clear();
    for (std::size_t q = 0; q < quads; ++q) {
        std::array<SDL_Vertex, 4> corners;
        for (std::size_t i = 0; i < 4; ++i) {
            const DrawVertex& vertex = vertices[q * 4 + i];
            corners[i] = SDL_Vertex{{vertex.Position.x, height - vertex.Position.y},
                                    {vertex.Color.r, vertex.Color.g, vertex.Color.b, vertex.Color.a},
                                    {vertex.Uv.x, vertex.Uv.y}};
        }
        AppendQuad(corners, _vertices, _indices);
    }
    SDL_RenderGeometry(_renderer, handle, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                       static_cast<int>(_indices.size()));
    ++_stats.GeometryCalls;
    _stats.Quads += static_cast<int>(quads);
}

Image RenderDevice::ReadPixels(const PixelRect& area) {
    const PixelRect inside = Intersection(area, {0, 0, Width(), Height()});
    if (inside != area)
        throw std::invalid_argument("ReadPixels: rectangle is not inside the " + std::to_string(Width()) + " x " +
                                    std::to_string(Height()) + " output");
    Image image(area.width, area.height);
    const SDL_Rect rect{area.x, Height() - area.y - area.height, area.width, area.height};
    if (SDL_RenderReadPixels(_renderer, &rect, SDL_PIXELFORMAT_RGBA32, image.Pixels().data(),
                             static_cast<int>(image.RowBytes())) != 0)
        throw std::runtime_error(std::string("ReadPixels failed: ") + SDL_GetError());
    // SDL reads top row first; images keep the bottom row first.
    image.FlipVertically();
    return image;
}

void RenderDevice::ReleaseDeadTextures() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (ObjectTable::Find(it->first.Id)) {
            ++it;
            continue;
        }
        SDL_DestroyTexture(it->second.Handle);
        it = _textures.erase(it);
    }
}

} // namespace engine
