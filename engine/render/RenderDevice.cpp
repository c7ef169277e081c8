#include "engine/render/RenderDevice.h"

#include "engine/core/Log.h"
#include "engine/render/BlendFill.h"
#include "engine/render/LinearStretch.h"
#include "engine/render/PixelRects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

RenderDevice* TheCurrent = nullptr;

// What textures are uploaded as: our RGBA bytes as they lie in memory.
constexpr Uint32 UploadFormat = SDL_PIXELFORMAT_RGBA32;

// A kept image not drawn in this many frames is let go (a page left behind, a splash screen gone), so it holds
// memory only while it is in use. Not one frame: a quad whose size flickers by a pixel while it moves (its
// corners' truncation) would otherwise make its image again at every frame.
constexpr int KeepStretchFrames = 30;
// Below this many pixels SDL's own mirroring at each draw costs less than keeping an image, and such quads stay
// in their batch.
constexpr long long KeptImageMinPixels = 64 * 64;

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

// SDL's software renderer copies a quad of two triangles as a rectangle when it is axis-aligned and evenly
// coloured, but then assumes its corners come top-left, top-right, bottom-right, bottom-left and that the texture
// is at most mirrored, not turned. So such quads are put in that order, and a turned one is split into four
// triangles around its centre, which the renderer draws as triangles. Other quads go as they are: 0-1-2, 0-2-3.
bool IsAxisAligned(const std::array<SDL_Vertex, 4>& p) {
    return (p[0].position.x == p[1].position.x && p[1].position.y == p[2].position.y &&
            p[2].position.x == p[3].position.x && p[3].position.y == p[0].position.y) ||
           (p[0].position.y == p[1].position.y && p[1].position.x == p[2].position.x &&
            p[2].position.y == p[3].position.y && p[3].position.x == p[0].position.x);
}

// The corners of an axis-aligned quad in the slots 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left (SDL's
// y runs down); none when the quad has no area.
std::optional<std::array<SDL_Vertex, 4>> InCornerOrder(const std::array<SDL_Vertex, 4>& corners) {
    float left = corners[0].position.x, top = corners[0].position.y, right = left, bottom = top;
    for (const SDL_Vertex& corner : corners) {
        left = std::min(left, corner.position.x);
        top = std::min(top, corner.position.y);
        right = std::max(right, corner.position.x);
        bottom = std::max(bottom, corner.position.y);
    }
    if (left == right || top == bottom)
        return std::nullopt;
    std::array<SDL_Vertex, 4> ordered;
    for (const SDL_Vertex& corner : corners) {
        const bool isLeft = corner.position.x == left;
        const bool isTop = corner.position.y == top;
        ordered[isTop ? (isLeft ? 0 : 1) : (isLeft ? 3 : 2)] = corner;
    }
    return ordered;
}

bool IsMirroredAtMost(const std::array<SDL_Vertex, 4>& o) {
    return o[0].tex_coord.x == o[3].tex_coord.x && o[1].tex_coord.x == o[2].tex_coord.x &&
           o[0].tex_coord.y == o[1].tex_coord.y && o[3].tex_coord.y == o[2].tex_coord.y;
}

std::array<SDL_Vertex, 4> SdlCorners(std::span<const DrawVertex, 4> vertices, float height) {
    std::array<SDL_Vertex, 4> corners;
    for (std::size_t i = 0; i < 4; ++i) {
        const DrawVertex& vertex = vertices[i];
        corners[i] = SDL_Vertex{{vertex.Position.x, height - vertex.Position.y},
                                {vertex.Color.r, vertex.Color.g, vertex.Color.b, vertex.Color.a},
                                {vertex.Uv.x, vertex.Uv.y}};
    }
    return corners;
}

bool IsEvenlyColoured(const std::array<SDL_Vertex, 4>& corners) {
    const auto same = [&](const SDL_Color& c) {
        const SDL_Color& first = corners[0].color;
        return c.r == first.r && c.g == first.g && c.b == first.b && c.a == first.a;
    };
    return std::all_of(corners.begin(), corners.end(), [&](const SDL_Vertex& v) { return same(v.color); });
}

void AppendOrdered(const std::array<SDL_Vertex, 4>& ordered, std::vector<SDL_Vertex>& vertices,
                   std::vector<int>& indices) {
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), ordered.begin(), ordered.end());
    if (IsMirroredAtMost(ordered)) {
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

void AppendQuad(const std::array<SDL_Vertex, 4>& corners, std::vector<SDL_Vertex>& vertices,
                std::vector<int>& indices) {
    if (!IsAxisAligned(corners)) {
        const int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), corners.begin(), corners.end());
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        return;
    }
    if (const auto ordered = InCornerOrder(corners))
        AppendOrdered(*ordered, vertices, indices);
}

// Whether no pixel of the quad can be inside clip; a pixel to spare for how SDL rounds corners.
bool IsOutside(const std::array<SDL_Vertex, 4>& corners, const SDL_Rect& clip) {
    float left = corners[0].position.x, top = corners[0].position.y, right = left, bottom = top;
    for (const SDL_Vertex& corner : corners) {
        left = std::min(left, corner.position.x);
        top = std::min(top, corner.position.y);
        right = std::max(right, corner.position.x);
        bottom = std::max(bottom, corner.position.y);
    }
    return left >= static_cast<float>(clip.x + clip.w + 1) || right <= static_cast<float>(clip.x - 1) ||
           top >= static_cast<float>(clip.y + clip.h + 1) || bottom <= static_cast<float>(clip.y - 1);
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// The pixels SDL's software renderer fills for an untextured quad it takes as a rectangle: truncated corner and
// size, at least a pixel wide and high. None for a quad it draws as triangles.
std::optional<SDL_Rect> PlainRectOf(const std::array<SDL_Vertex, 4>& corners) {
    if (!IsAxisAligned(corners) || !IsEvenlyColoured(corners))
        return std::nullopt;
    const auto ordered = InCornerOrder(corners);
    if (!ordered)
        return std::nullopt;
    const SDL_FPoint& topLeft = (*ordered)[0].position;
    const SDL_FPoint& bottomRight = (*ordered)[2].position;
    return SDL_Rect{static_cast<int>(topLeft.x), static_cast<int>(topLeft.y),
                    std::max(1, static_cast<int>(bottomRight.x - topLeft.x)),
                    std::max(1, static_cast<int>(bottomRight.y - topLeft.y))};
}

// The one colour of every texel in source, or none.
std::optional<Color32> EvenTexels(const Image& image, const SDL_Rect& source) {
    const std::uint8_t* rows = image.Pixels().data() + std::size_t(source.y) * image.RowBytes();
    std::uint32_t first = 0;
    std::memcpy(&first, rows + std::size_t(source.x) * 4, 4);
    for (int y = 0; y < source.h; ++y) {
        const std::uint8_t* texel = rows + std::size_t(y) * image.RowBytes() + std::size_t(source.x) * 4;
        for (int x = 0; x < source.w; ++x, texel += 4)
            if (std::memcmp(texel, &first, 4) != 0)
                return std::nullopt;
    }
    const std::uint8_t* texel = rows + std::size_t(source.x) * 4;
    return Color32{texel[0], texel[1], texel[2], texel[3]};
}

bool IsTooBigToKeep(const SDL_Rect& target, const SDL_Rect& output) {
    return static_cast<long long>(target.w) * target.h > 4LL * output.w * output.h;
}

// A texture coordinate that SDL's truncation of coordinate * size gives back as the texel edge; a quarter texel
// past it, so rounding in the float product cannot cross the edge.
float TexelEdge(int edge, float offset, int size) {
    return (static_cast<float>(edge) + offset) / static_cast<float>(size);
}

} // namespace

// SDL takes the texel rectangle from the top-left and bottom-right corners' coordinates by truncation, takes
// negative sides as mirrors, and truncates the target's position and size to whole pixels. A mirrored copy
// goes through a stretched, mirrored image of the whole target, then onto the screen, clipped there. An
// unmirrored one is blitted straight (so SDL already touches only the clip), scaled ones with their own rounding.
struct RenderDevice::RectCopy {
    SDL_Rect Source;
    SDL_Rect Target;
    // The target's size before SDL truncates it.
    float ExactWidth = 0.f;
    float ExactHeight = 0.f;
    int Flip = SDL_FLIP_NONE;
    SDL_Color Color;
};

std::size_t RenderDevice::SourceKeyHash::operator()(const SourceKey& key) const {
    std::size_t hash = TextureKeyHash{}(key.Texture);
    for (const std::uint64_t part : {key.Revision, std::uint64_t(key.X), std::uint64_t(key.Y), std::uint64_t(key.Width),
                                     std::uint64_t(key.Height)})
        hash = hash * 1000003u ^ std::hash<std::uint64_t>{}(part);
    return hash;
}

std::size_t RenderDevice::StretchKeyHash::operator()(const StretchKey& key) const {
    std::size_t hash = TextureKeyHash{}(key.Texture);
    for (const std::uint64_t part :
         {key.Revision, std::uint64_t(key.Filter), std::uint64_t(key.SourceX), std::uint64_t(key.SourceY),
          std::uint64_t(key.SourceWidth), std::uint64_t(key.SourceHeight), std::uint64_t(key.Width),
          std::uint64_t(key.Height), std::uint64_t(key.Flip)})
        hash = hash * 1000003u ^ std::hash<std::uint64_t>{}(part);
    return hash;
}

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
    SDL_RendererInfo info{};
    _software = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

void RenderDevice::DropTextures() {
    for (auto& [key, stretch] : _stretches)
        SDL_DestroyTexture(stretch.Handle);
    _stretches.clear();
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
    if (uploaded.Revision == texture.Revision() && uploaded.Width > 0)
        return &uploaded;

    // A texture whose promised pixels failed has logged why and is not drawn.
    const Image& image = texture.GetImage();
    if (texture.PixelsFailed()) {
        _textures.erase({texture.Id(), premultiplied});
        return nullptr;
    }
    if (uploaded.Handle && (uploaded.Width != image.Width() || uploaded.Height != image.Height())) {
        SDL_DestroyTexture(uploaded.Handle);
        uploaded = {};
    }
    uploaded.Width = image.Width();
    uploaded.Height = image.Height();
    uploaded.Revision = texture.Revision();
    uploaded.Stale = true;
    return &uploaded;
}

SDL_Texture* RenderDevice::HandleOf(const Texture& texture, BlendMode blend, Uploaded& uploaded) {
    if (!uploaded.Handle) {
        uploaded.Handle =
            SDL_CreateTexture(_renderer, UploadFormat, SDL_TEXTUREACCESS_STATIC, uploaded.Width, uploaded.Height);
        if (!uploaded.Handle) {
            Log::Error("Cannot create the GPU copy of texture '" + texture.Name() + "': " + SDL_GetError());
            return nullptr;
        }
        uploaded.Filter.reset();
        uploaded.Blend.reset();
    }
    if (uploaded.Stale) {
        // Image rows are bottom-up and go up as they are, so SDL's v (down from its first row) is our v (up).
        const Image& image = texture.GetImage();
        SDL_UpdateTexture(uploaded.Handle, nullptr, UploadedPixels(image, blend), static_cast<int>(image.RowBytes()));
        uploaded.Stale = false;
        ++_stats.Uploads;
    }
    if (uploaded.Filter != texture.Filter()) {
        SDL_SetTextureScaleMode(uploaded.Handle, ToSdl(texture.Filter()));
        uploaded.Filter = texture.Filter();
    }
    if (uploaded.Blend != blend) {
        SDL_SetTextureBlendMode(uploaded.Handle, ToSdl(blend));
        uploaded.Blend = blend;
    }
    return uploaded.Handle;
}

void RenderDevice::DrawQuads(const Texture* texture, BlendMode blend, std::span<const DrawVertex> vertices) {
    const std::size_t quads = vertices.size() / 4;
    if (quads == 0)
        return;
    // The GPU copy itself is made or brought up to date only when something is drawn from it: a quad drawn from a
    // kept image alone does not need it.
    Uploaded* uploaded = nullptr;
    if (texture) {
        uploaded = Prepare(*texture, blend);
        if (!uploaded)
            return;
    } else {
        SDL_SetRenderDrawBlendMode(_renderer, ToSdl(blend));
    }

    const SDL_Rect output{0, 0, Width(), Height()};
    SDL_Rect clip = output;
    if (_clip) {
        const SDL_Rect requested{_clip->x, output.h - _clip->y - _clip->height, _clip->width, _clip->height};
        if (!SDL_IntersectRect(&requested, &output, &clip)) {
            _stats.Quads += static_cast<int>(quads);
            _stats.QuadsOutsideClip += static_cast<int>(quads);
            return;
        }
    }
    const float height = static_cast<float>(output.h);
    _vertices.clear();
    _indices.clear();
    for (std::size_t q = 0; q < quads; ++q) {
        const std::array<SDL_Vertex, 4> corners = SdlCorners(vertices.subspan(q * 4).first<4>(), height);
        if (IsOutside(corners, clip)) {
            ++_stats.QuadsOutsideClip;
            continue;
        }
        if (!uploaded && _software) {
            SDL_Rect part;
            const auto rect = PlainRectOf(corners);
            if (rect && SDL_IntersectRect(&*rect, &clip, &part) &&
                FillEvenly(texture, blend, uploaded, part,
                           {corners[0].color.r, corners[0].color.g, corners[0].color.b, corners[0].color.a}))
                continue;
        }
        // Only the software renderer's way with rectangles is known here; other renderers clip as they draw.
        auto copy = uploaded && _software ? AsRectCopy(corners, uploaded->Width, uploaded->Height) : std::nullopt;
        if (copy) {
            const bool kept = UsesKeptImage(*copy, uploaded->Width, uploaded->Height, output);
            if (kept)
                KeepSizeSteady(*copy);
            SDL_Rect part;
            if (!SDL_IntersectRect(&copy->Target, &clip, &part)) {
                ++_stats.QuadsOutsideClip;
                continue;
            }
            const auto even = EvenColourOf(*texture, blend, *copy);
            if (even && FillEvenly(texture, blend, uploaded, part, *even))
                continue;
            const bool cut = !Contains(clip, copy->Target);
            if ((cut || kept) && DrawPart(*texture, blend, *uploaded, *copy, part)) {
                _stats.QuadsCut += cut ? 1 : 0;
                continue;
            }
        }
        AppendQuad(corners, _vertices, _indices);
    }
    FlushGeometry(texture, blend, uploaded);
    _stats.Quads += static_cast<int>(quads);
}

std::optional<PixelRect> RenderDevice::OpaqueCover(const Texture& texture, BlendMode blend,
                                                   std::span<const DrawVertex, 4> vertices) const {
    if (!_software || blend == BlendMode::Additive ||
        std::ranges::any_of(vertices, [](const DrawVertex& vertex) { return vertex.Color.a != 255; }))
        return std::nullopt;
    const int height = Height();
    const auto corners = SdlCorners(vertices, static_cast<float>(height));
    auto copy = AsRectCopy(corners, texture.Width(), texture.Height());
    if (!copy)
        return std::nullopt;
    const SDL_Rect& s = copy->Source;
    // SDL cuts a source reaching out of the texture and stretches what is left.
    if (s.x < 0 || s.y < 0 || s.x + s.w > texture.Width() || s.y + s.h > texture.Height() || !texture.IsOpaque())
        return std::nullopt;
    if (UsesKeptImage(*copy, texture.Width(), texture.Height(), {0, 0, Width(), height}))
        KeepSizeSteady(*copy);
    const SDL_Rect& d = copy->Target;
    return Intersection({d.x, height - d.y - d.h, d.w, d.h}, {0, 0, Width(), height});
}

// Each quad is looked at as DrawQuads would look at it inside a clip of the whole output: one of one colour is a
// fill and needs nothing; one that DrawPart would draw from a kept image gets that image; any other is drawn
// from the texture's GPU copy.
void RenderDevice::PrepareDraw(const Object& holder, std::span<const DrawItem> items) {
    const SDL_Rect output{0, 0, Width(), Height()};
    for (const DrawItem& item : items) {
        const Texture* texture = item.MainTexture.Get();
        Uploaded* uploaded = texture ? Prepare(*texture, item.Blend) : nullptr;
        if (!uploaded)
            continue;
        const std::array<SDL_Vertex, 4> corners = SdlCorners(item.Vertices, static_cast<float>(output.h));
        if (IsOutside(corners, output))
            continue;
        auto copy = _software ? AsRectCopy(corners, uploaded->Width, uploaded->Height) : std::nullopt;
        if (copy) {
            const bool kept = UsesKeptImage(*copy, uploaded->Width, uploaded->Height, output);
            if (kept)
                KeepSizeSteady(*copy);
            SDL_Rect part;
            if (!SDL_IntersectRect(&copy->Target, &output, &part) || EvenColourOf(*texture, item.Blend, *copy))
                continue;
            const SDL_Rect& s = copy->Source;
            const bool insideTexture =
                s.x >= 0 && s.y >= 0 && s.x + s.w <= uploaded->Width && s.y + s.h <= uploaded->Height;
            const bool throughImage = (kept || !Contains(output, copy->Target)) && copy->Flip != SDL_FLIP_NONE &&
                                      insideTexture && PartGoesThroughImage(*copy, uploaded->Width, uploaded->Height);
            if (throughImage && StretchOf(*texture, item.Blend, *uploaded, *copy)) {
                std::vector<ObjectId>& holders = _stretches.at(KeyOf(*texture, item.Blend, *copy)).Holders;
                if (std::ranges::find(holders, holder.Id()) == holders.end())
                    holders.push_back(holder.Id());
                continue;
            }
        }
        HandleOf(*texture, item.Blend, *uploaded);
    }
}

void RenderDevice::ReleasePrepared(const Object& holder) {
    for (auto& [key, stretch] : _stretches)
        std::erase(stretch.Holders, holder.Id());
}

void RenderDevice::FlushGeometry(const Texture* texture, BlendMode blend, Uploaded* uploaded) {
    if (_indices.empty())
        return;
    SDL_Texture* handle = texture ? HandleOf(*texture, blend, *uploaded) : nullptr;
    if (!texture || handle)
        SDL_RenderGeometry(_renderer, handle, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                           static_cast<int>(_indices.size()));
    ++_stats.GeometryCalls;
    _vertices.clear();
    _indices.clear();
}

std::optional<RenderDevice::RectCopy> RenderDevice::AsRectCopy(const std::array<SDL_Vertex, 4>& corners,
                                                               int textureWidth, int textureHeight) {
    if (!IsAxisAligned(corners) || !IsEvenlyColoured(corners))
        return std::nullopt;
    const auto ordered = InCornerOrder(corners);
    if (!ordered || !IsMirroredAtMost(*ordered))
        return std::nullopt;
    // The same float arithmetic as SDL's, so the same truncations.
    const SDL_Vertex& topLeft = (*ordered)[0];
    const SDL_Vertex& bottomRight = (*ordered)[2];
    RectCopy copy;
    SDL_Rect& s = copy.Source;
    s.x = static_cast<int>(topLeft.tex_coord.x * static_cast<float>(textureWidth));
    s.y = static_cast<int>(topLeft.tex_coord.y * static_cast<float>(textureHeight));
    s.w = static_cast<int>(bottomRight.tex_coord.x * static_cast<float>(textureWidth) - static_cast<float>(s.x));
    s.h = static_cast<int>(bottomRight.tex_coord.y * static_cast<float>(textureHeight) - static_cast<float>(s.y));
    // SDL fills a quad narrower than a texel with its colour instead.
    if (s.w == 0 || s.h == 0)
        return std::nullopt;
    if (s.w < 0) {
        copy.Flip |= SDL_FLIP_HORIZONTAL;
        s.w = -s.w;
        s.x -= s.w;
    }
    if (s.h < 0) {
        copy.Flip |= SDL_FLIP_VERTICAL;
        s.h = -s.h;
        s.y -= s.h;
    }
    copy.Target = {static_cast<int>(topLeft.position.x), static_cast<int>(topLeft.position.y),
                   static_cast<int>(bottomRight.position.x - topLeft.position.x),
                   static_cast<int>(bottomRight.position.y - topLeft.position.y)};
    copy.ExactWidth = bottomRight.position.x - topLeft.position.x;
    copy.ExactHeight = bottomRight.position.y - topLeft.position.y;
    copy.Color = topLeft.color;
    return copy;
}

bool RenderDevice::PartGoesThroughImage(const RectCopy& copy, int textureWidth, int textureHeight) {
    const SDL_Rect& s = copy.Source;
    const bool scaled = s.w != copy.Target.w || s.h != copy.Target.h;
    const bool whole = s.x == 0 && s.y == 0 && s.w == textureWidth && s.h == textureHeight;
    return scaled || whole;
}

bool RenderDevice::DrawPart(const Texture& texture, BlendMode blend, Uploaded& uploaded, const RectCopy& copy,
                            const SDL_Rect& part) {
    const SDL_Rect& s = copy.Source;
    const SDL_Rect& d = copy.Target;
    // SDL would cut a source reaching out of the texture to the texture and stretch what is left.
    const bool insideTexture = s.x >= 0 && s.y >= 0 && s.x + s.w <= uploaded.Width && s.y + s.h <= uploaded.Height;
    if (copy.Flip == SDL_FLIP_NONE || !insideTexture || d.w <= 0 || d.h <= 0)
        return false;
    if (!PartGoesThroughImage(copy, uploaded.Width, uploaded.Height)) {
        // Texel for texel: the part's texels, by the same mirrors. A whole texture is not cut this way, because
        // SDL mirrors it without the intermediate image a part of it gets, and blends from that differently.
        const bool mirrorX = copy.Flip & SDL_FLIP_HORIZONTAL;
        const bool mirrorY = copy.Flip & SDL_FLIP_VERTICAL;
        const int fromX = part.x - d.x, fromY = part.y - d.y;
        const int texelX = mirrorX ? s.x + s.w - (fromX + part.w) : s.x + fromX;
        const int texelY = mirrorY ? s.y + s.h - (fromY + part.h) : s.y + fromY;
        const float leftU =
            mirrorX ? TexelEdge(texelX + part.w, 0.25f, uploaded.Width) : TexelEdge(texelX, 0.25f, uploaded.Width);
        const float rightU =
            mirrorX ? TexelEdge(texelX, -0.25f, uploaded.Width) : TexelEdge(texelX + part.w, 0.25f, uploaded.Width);
        const float topV =
            mirrorY ? TexelEdge(texelY + part.h, 0.25f, uploaded.Height) : TexelEdge(texelY, 0.25f, uploaded.Height);
        const float bottomV =
            mirrorY ? TexelEdge(texelY, -0.25f, uploaded.Height) : TexelEdge(texelY + part.h, 0.25f, uploaded.Height);
        const float left = static_cast<float>(part.x), top = static_cast<float>(part.y);
        const float right = static_cast<float>(part.x + part.w), bottom = static_cast<float>(part.y + part.h);
        AppendOrdered({SDL_Vertex{{left, top}, copy.Color, {leftU, topV}},
                       SDL_Vertex{{right, top}, copy.Color, {rightU, topV}},
                       SDL_Vertex{{right, bottom}, copy.Color, {rightU, bottomV}},
                       SDL_Vertex{{left, bottom}, copy.Color, {leftU, bottomV}}},
                      _vertices, _indices);
        return true;
    }
    SDL_Texture* stretch = StretchOf(texture, blend, uploaded, copy);
    if (!stretch)
        return false;
    FlushGeometry(&texture, blend, &uploaded);
    // An opaque picture drawn untinted hides what lies below: SDL's blended blit gives exactly the copy its plain
    // blit makes, at several times the cost (a full-screen background behind a fading backdrop, every frame).
    const SDL_Color& c = copy.Color;
    const bool untinted = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
    SDL_SetTextureBlendMode(stretch, untinted && blend != BlendMode::Additive && texture.IsOpaque() ? SDL_BLENDMODE_NONE
                                                                                                    : ToSdl(blend));
    SDL_SetTextureColorMod(stretch, copy.Color.r, copy.Color.g, copy.Color.b);
    SDL_SetTextureAlphaMod(stretch, copy.Color.a);
    const SDL_Rect from{part.x - d.x, part.y - d.y, part.w, part.h};
    SDL_RenderCopy(_renderer, stretch, &from, &part);
    return true;
}

std::optional<Color32> RenderDevice::EvenColourOf(const Texture& texture, BlendMode blend, const RectCopy& copy) {
    const SDL_Color& m = copy.Color;
    const bool modulated = m.r != 255 || m.g != 255 || m.b != 255 || m.a != 255;
    // Unmodulated, SDL blends a texture through its own per-pixel blitter, whose rounding differs; and a source
    // reaching out of the texture is cut and the target with it.
    if (!modulated && blend != BlendMode::Additive)
        return std::nullopt;
    const SDL_Rect& s = copy.Source;
    const Image& image = texture.GetImage();
    if (copy.Target.w <= 0 || copy.Target.h <= 0 || s.x < 0 || s.y < 0 || s.x + s.w > image.Width() ||
        s.y + s.h > image.Height())
        return std::nullopt;
    const SourceKey key{{texture.Id(), blend == BlendMode::Premultiplied}, texture.Revision(), s.x, s.y, s.w, s.h};
    auto found = _sourceColours.find(key);
    if (found == _sourceColours.end())
        found = _sourceColours.emplace(key, SourceColour{EvenTexels(image, s), 0}).first;
    found->second.FramesUnused = 0;
    if (!found->second.Colour)
        return std::nullopt;
    // As uploaded: premultiplied colours go up divided back by alpha (see Prepare).
    std::array<std::uint8_t, 4> texel{found->second.Colour->r, found->second.Colour->g, found->second.Colour->b,
                                      found->second.Colour->a};
    if (blend == BlendMode::Premultiplied)
        Unpremultiply(texel);
    const auto modulate = [](std::uint8_t c, std::uint8_t by) { return static_cast<std::uint8_t>(c * by / 255); };
    return Color32{modulate(texel[0], m.r), modulate(texel[1], m.g), modulate(texel[2], m.b), modulate(texel[3], m.a)};
}

bool RenderDevice::FillEvenly(const Texture* texture, BlendMode blend, Uploaded* uploaded, const SDL_Rect& part,
                              Color32 colour) {
    SDL_Surface* const surface = Surface();
    if (!surface || !CanBlendFill(*surface) || SDL_GetRenderTarget(_renderer))
        return false;
    ++_stats.EvenFills;
    // Nothing shows through a transparent colour, blended or added.
    if (colour.a == 0)
        return true;
    // What is queued lies under this fill.
    FlushGeometry(texture, blend, uploaded);
    SDL_RenderFlush(_renderer);
    // SDL blends untextured geometry by alpha whatever blend mode it was asked for.
    BlendFill(*surface, part, colour, texture && blend == BlendMode::Additive);
    return true;
}

bool RenderDevice::UsesKeptImage(const RectCopy& copy, int textureWidth, int textureHeight, const SDL_Rect& output) {
    const SDL_Rect& s = copy.Source;
    const SDL_Rect& d = copy.Target;
    const bool insideTexture = s.x >= 0 && s.y >= 0 && s.x + s.w <= textureWidth && s.y + s.h <= textureHeight;
    return copy.Flip != SDL_FLIP_NONE && insideTexture && PartGoesThroughImage(copy, textureWidth, textureHeight) &&
           static_cast<long long>(d.w) * d.h >= KeptImageMinPixels && !IsTooBigToKeep(d, output);
}

RenderDevice::StretchKey RenderDevice::KeyOf(const Texture& texture, BlendMode blend, const RectCopy& copy) {
    const SDL_Rect& s = copy.Source;
    return {{texture.Id(), blend == BlendMode::Premultiplied},
            texture.Revision(),
            texture.Filter(),
            s.x,
            s.y,
            s.w,
            s.h,
            copy.Target.w,
            copy.Target.h,
            static_cast<SDL_RendererFlip>(copy.Flip)};
}

// The corners of a quad that moves by fractions of a pixel rarely differ by exactly its size, so SDL's truncation
// makes it a pixel smaller in some frames; each such size would need an image of its own, stretched anew. A size
// within rounding of the next whole pixel takes that pixel. It depends on the quad alone, never on which images
// happen to be kept, so the same quad gives the same pixels whatever was drawn before it.
void RenderDevice::KeepSizeSteady(RectCopy& copy) {
    constexpr float Rounding = 1.f / 64.f;
    if (copy.ExactWidth > static_cast<float>(copy.Target.w + 1) - Rounding)
        ++copy.Target.w;
    if (copy.ExactHeight > static_cast<float>(copy.Target.h + 1) - Rounding)
        ++copy.Target.h;
}

SDL_Texture* RenderDevice::StretchOf(const Texture& texture, BlendMode blend, Uploaded& uploaded,
                                     const RectCopy& copy) {
    const SDL_Rect& s = copy.Source;
    const SDL_Rect& d = copy.Target;
    const StretchKey key = KeyOf(texture, blend, copy);
    if (const auto found = _stretches.find(key); found != _stretches.end()) {
        found->second.FramesUnused = 0;
        return found->second.Handle;
    }
    // SDL makes this image at every draw anyway; only one far larger than the screen is not worth keeping.
    if (IsTooBigToKeep(d, {0, 0, Width(), Height()}))
        return nullptr;
    const bool unscaledWhole = s.w == uploaded.Width && s.h == uploaded.Height && s.w == d.w && s.h == d.h;
    SDL_Texture* handle = unscaledWhole                           ? MirroredCopy(texture, blend, copy.Flip)
                          : texture.Filter() != FilterMode::Point ? LinearStretchedCopy(texture, blend, copy)
                                                                  : StretchedCopy(texture, blend, uploaded, copy);
    if (!handle) {
        if (!_stretchFailureLogged)
            Log::Warning(std::string("Drawing mirrored quads whole, for want of a kept image: ") + SDL_GetError());
        _stretchFailureLogged = true;
        return nullptr;
    }
    _stretches.emplace(key, Stretch{handle, 0, {}});
    ++_stats.KeptImagesMade;
    return handle;
}

// SDL mirrors a whole, unscaled texture texel for texel into an image of the texture's own format; the same
// mirror done here while uploading costs a copy instead of SDL's rotation code.
SDL_Texture* RenderDevice::MirroredCopy(const Texture& texture, BlendMode blend, int flip) {
    const Image& image = texture.GetImage();
    return UploadMirrored(UploadFormat, image.Width(), image.Height(), UploadedPixels(image, blend),
                          static_cast<int>(image.RowBytes()), flip);
}

// The image SDL makes for a linearly filtered, scaled, mirrored copy: the texels converted to ARGB8888, stretched
// by SDL's own linear stretch, then mirrored (which SDL's rotation does texel for texel). Made here in one pass on
// the worker pool (LinearStretchMirrored), straight into the kept texture; a source narrower than two texels goes
// through SDL's own steps, without the rotation code and its mask.
SDL_Texture* RenderDevice::LinearStretchedCopy(const Texture& texture, BlendMode blend, const RectCopy& copy) {
    const SDL_Rect& s = copy.Source;
    const SDL_Rect& d = copy.Target;
    const Image& image = texture.GetImage();
    const int rowBytes = static_cast<int>(image.RowBytes());
    const std::uint8_t* texels =
        UploadedPixels(image, blend) + std::size_t(s.y) * image.RowBytes() + std::size_t(s.x) * 4;
    if (s.w >= 2 && s.h >= 2) {
        SDL_Texture* handle =
            SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, d.w, d.h);
        void* pixels = nullptr;
        int pitch = 0;
        if (!handle || SDL_LockTexture(handle, nullptr, &pixels, &pitch) != 0) {
            SDL_DestroyTexture(handle);
            return nullptr;
        }
        LinearStretchMirrored(texels, rowBytes, s.w, s.h, static_cast<std::uint8_t*>(pixels), pitch, d.w, d.h,
                              copy.Flip);
        SDL_UnlockTexture(handle);
        return handle;
    }
    const std::size_t sourceBytes = std::size_t(s.w) * std::size_t(s.h) * 4;
    const std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[sourceBytes + std::size_t(d.w) * d.h * 4]);
    using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
    const Surface source(
        SDL_CreateRGBSurfaceWithFormatFrom(buffer.get(), s.w, s.h, 32, s.w * 4, SDL_PIXELFORMAT_ARGB8888),
        SDL_FreeSurface);
    const Surface stretched(
        SDL_CreateRGBSurfaceWithFormatFrom(buffer.get() + sourceBytes, d.w, d.h, 32, d.w * 4, SDL_PIXELFORMAT_ARGB8888),
        SDL_FreeSurface);
    if (!source || !stretched)
        return nullptr;
    if (SDL_ConvertPixels(s.w, s.h, UploadFormat, texels, rowBytes, SDL_PIXELFORMAT_ARGB8888, source->pixels,
                          source->pitch) != 0 ||
        SDL_SoftStretchLinear(source.get(), nullptr, stretched.get(), nullptr) != 0)
        return nullptr;
    return UploadMirrored(SDL_PIXELFORMAT_ARGB8888, d.w, d.h, static_cast<const std::uint8_t*>(stretched->pixels),
                          stretched->pitch, copy.Flip);
}

const std::uint8_t* RenderDevice::UploadedPixels(const Image& image, BlendMode blend) {
    if (blend != BlendMode::Premultiplied)
        return image.Pixels().data();
    _scratch.assign(image.Pixels().begin(), image.Pixels().end());
    Unpremultiply(_scratch);
    return _scratch.data();
}

SDL_Texture* RenderDevice::UploadMirrored(Uint32 format, int width, int height, const std::uint8_t* pixels, int pitch,
                                          int flip) {
    SDL_Texture* handle = SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!handle)
        return nullptr;
    const std::size_t rowBytes = std::size_t(width) * 4;
    // Upside down alone, the rows go up from the last one (a negative pitch); SDL's software textures copy row by
    // row.
    if (flip == SDL_FLIP_VERTICAL) {
        SDL_UpdateTexture(handle, nullptr, pixels + std::size_t(height - 1) * std::size_t(pitch), -pitch);
        return handle;
    }
    const std::unique_ptr<std::uint8_t[]> mirrored(new std::uint8_t[rowBytes * std::size_t(height)]);
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* from = pixels + std::size_t(row) * std::size_t(pitch);
        std::uint8_t* to = mirrored.get() + std::size_t(flip & SDL_FLIP_VERTICAL ? height - 1 - row : row) * rowBytes;
        if (flip & SDL_FLIP_HORIZONTAL)
            for (int x = 0; x < width; ++x)
                std::memcpy(to + std::size_t(width - 1 - x) * 4, from + std::size_t(x) * 4, 4);
        else
            std::memcpy(to, from, rowBytes);
    }
    SDL_UpdateTexture(handle, nullptr, mirrored.get(), static_cast<int>(rowBytes));
    return handle;
}

// A stretched copy in ARGB8888, mirrored, made by SDL itself: the intermediate image it makes for a scaled or
// cropped mirrored copy. Blending from the same format keeps the same arithmetic.
SDL_Texture* RenderDevice::StretchedCopy(const Texture& texture, BlendMode blend, Uploaded& uploaded,
                                         const RectCopy& copy) {
    const SDL_Rect& s = copy.Source;
    const SDL_Rect& d = copy.Target;
    if (!HandleOf(texture, blend, uploaded))
        return nullptr;
    SDL_Texture* handle = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, d.w, d.h);
    if (!handle)
        return nullptr;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureColorMod(uploaded.Handle, &r, &g, &b);
    SDL_GetTextureAlphaMod(uploaded.Handle, &a);
    SDL_GetTextureBlendMode(uploaded.Handle, &mode);
    SDL_Texture* const screen = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, handle);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    SDL_RenderClear(_renderer);
    // Unblended and unmodulated, SDL's copy leaves exactly its intermediate image on the cleared target.
    SDL_SetTextureColorMod(uploaded.Handle, 255, 255, 255);
    SDL_SetTextureAlphaMod(uploaded.Handle, 255);
    SDL_SetTextureBlendMode(uploaded.Handle, SDL_BLENDMODE_NONE);
    const SDL_Rect to{0, 0, d.w, d.h};
    SDL_RenderCopyEx(_renderer, uploaded.Handle, &s, &to, 0.0, nullptr, static_cast<SDL_RendererFlip>(copy.Flip));
    SDL_SetRenderTarget(_renderer, screen);
    SDL_SetTextureColorMod(uploaded.Handle, r, g, b);
    SDL_SetTextureAlphaMod(uploaded.Handle, a);
    SDL_SetTextureBlendMode(uploaded.Handle, mode);
    return handle;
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

void RenderDevice::Present() {
    const PixelRect whole{0, 0, Width(), Height()};
    Present(std::span(&whole, 1));
}

void RenderDevice::Present(std::span<const PixelRect> changed) {
    const int height = Height();
    _presentRects.clear();
    for (const PixelRect& rect : changed) {
        const PixelRect inside = Intersection(rect, {0, 0, Width(), height});
        if (!IsEmpty(inside))
            _presentRects.push_back({inside.x, height - inside.y - inside.height, inside.width, inside.height});
    }
    if (PresentsWhole()) {
        ++_stats.PresentedRects;
        _stats.PresentedPixels += static_cast<long long>(Width()) * height;
    } else {
        _stats.PresentedRects += static_cast<int>(_presentRects.size());
        for (const SDL_Rect& rect : _presentRects)
            _stats.PresentedPixels += static_cast<long long>(rect.w) * rect.h;
    }
    PresentFrame(_presentRects);
    ++_stats.Presents;
}

bool RenderDevice::HeldByNone(const StretchKey& key, Stretch& stretch) {
    if (stretch.Holders.empty())
        return true;
    std::erase_if(stretch.Holders, [](ObjectId holder) { return !ObjectTable::Find(holder); });
    // An image of pixels the texture no longer has is never drawn again.
    const auto* texture = dynamic_cast<const Texture*>(ObjectTable::Find(key.Texture.Id));
    return stretch.Holders.empty() || !texture || texture->Revision() != key.Revision;
}

void RenderDevice::KeepImagesOf(std::span<const DrawItem> items) {
    if (_stretches.empty() || !_software)
        return;
    const SDL_Rect output{0, 0, Width(), Height()};
    for (const DrawItem& item : items) {
        const Texture* texture = item.MainTexture.Get();
        if (!texture || texture->PixelsPending())
            continue;
        const auto corners = SdlCorners(item.Vertices, static_cast<float>(output.h));
        auto copy = AsRectCopy(corners, texture->Width(), texture->Height());
        if (!copy)
            continue;
        // The key DrawQuads looks the image up by.
        if (UsesKeptImage(*copy, texture->Width(), texture->Height(), output))
            KeepSizeSteady(*copy);
        if (const auto found = _stretches.find(KeyOf(*texture, item.Blend, *copy)); found != _stretches.end())
            found->second.FramesUnused = 0;
    }
}

void RenderDevice::ReleaseUnused(bool frameDraws) {
    for (auto it = _stretches.begin(); it != _stretches.end();) {
        if (!frameDraws || ++it->second.FramesUnused <= KeepStretchFrames || !HeldByNone(it->first, it->second)) {
            ++it;
            continue;
        }
        SDL_DestroyTexture(it->second.Handle);
        it = _stretches.erase(it);
    }
    for (auto it = _sourceColours.begin(); it != _sourceColours.end();) {
        const bool unused = ++it->second.FramesUnused > KeepStretchFrames;
        it = unused || !ObjectTable::Find(it->first.Texture.Id) ? _sourceColours.erase(it) : std::next(it);
    }
    std::erase_if(_stretches, [](const auto& entry) {
        if (ObjectTable::Find(entry.first.Texture.Id))
            return false;
        SDL_DestroyTexture(entry.second.Handle);
        return true;
    });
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
