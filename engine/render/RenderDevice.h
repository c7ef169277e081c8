#pragma once

#include "engine/core/Object.h"
#include "engine/image/Color32.h"
#include "engine/image/Image.h"
#include "engine/image/PixelRect.h"
#include "engine/render/BlendMode.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace engine {

// What a device did since its stats were last reset: the counts tests and benchmarks look at.
struct RenderStats {
    int GeometryCalls = 0;
    int Quads = 0;
    int Fills = 0;
    int Uploads = 0;
    int Presents = 0;
    // What the presents showed anew: rectangles and their pixels (the whole output for a device that cannot
    // show parts).
    int PresentedRects = 0;
    long long PresentedPixels = 0;
    // Quads drawn as the part of them inside the clip, and quads not drawn for lying wholly outside it.
    int QuadsCut = 0;
    int QuadsOutsideClip = 0;
    // Quads of one colour (a plain colour, or a texture part whose texels are all alike, modulated) drawn as a
    // blended fill, without sampling the texture.
    int EvenFills = 0;
    // Kept images (see the .cpp) made, by draws or by PrepareDraw.
    int KeptImagesMade = 0;
};

// An SDL renderer and the GPU copies of the textures drawn with it. Coordinates are screen pixels from the
// bottom left; the device turns them into SDL's top-left ones. Subclasses make the SDL renderer (for a window,
// or headless on a surface) and present. The newest live device is Current(), which Texture::ReadPixels reads
// from. Not copyable; main thread only.
class RenderDevice {
public:
    virtual ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    static RenderDevice* Current();

    // The output size in pixels.
    int Width() const;
    int Height() const;
    // Whether what was drawn is still there after a present, so a frame may redraw only what changed.
    virtual bool PreservesContents() const = 0;

    // Later fills and draws touch only pixels inside clip.
    void SetClip(const PixelRect& clip);
    // Replaces the pixels of area (within the clip) with color, alpha included.
    void Fill(const PixelRect& area, Color32 color);
    // Draws quads of four vertices each (see DrawItem), batched. A texture whose CPU pixels changed since it
    // was uploaded (its Revision) is uploaded first; null draws the vertex colours alone. Quads outside the clip
    // are skipped; on the software renderer an axis-aligned, evenly coloured quad reaching out of the clip is
    // drawn as its part inside, with the same pixels there as the whole quad would give.
    void DrawQuads(const Texture* texture, BlendMode blend, std::span<const DrawVertex> vertices);
    // The pixels that drawing the quad `vertices` with texture would cover with opaque ones, whatever lay there
    // before; none when that is not known (not the software renderer, a texture that is not wholly opaque, a
    // quad not drawn as a rectangle, translucent corners, additive blending). May wait for the texture's pixels.
    std::optional<PixelRect> OpaqueCover(const Texture& texture, BlendMode blend,
                                         std::span<const DrawVertex, 4> vertices) const;
    // The pixels of area as drawn so far this frame, rows bottom-up; area must lie inside the output.
    Image ReadPixels(const PixelRect& area);
    // Whether what was drawn before is gone (a new window surface, say), so the next frame must draw everything.
    // Called at the start of every frame; the device may take a new output here.
    virtual bool BeginFrame() { return false; }
    // Moves onto the output as it is now (a window just resized), so Width and Height give its new size before
    // the next frame; the next BeginFrame then reports the contents lost.
    virtual void FollowOutput() {}
    // Shows the frame drawn since the last present: all of it, or only the rectangles `changed` (screen pixels
    // from the bottom left) where the device can show parts, as the window surface can.
    void Present();
    void Present(std::span<const PixelRect> changed);

    // Called once a frame before drawing, with whether the frame draws anything: frees the GPU copies of
    // textures that have been destroyed, and kept images (see the .cpp) that the last frames which drew went
    // without, unless a live holder keeps them (PrepareDraw). A kept image is used in a frame that draws it or
    // lists a quad drawn from it (KeepImagesOf); a frame that draws nothing changes nothing and ages none.
    void ReleaseUnused(bool frameDraws = true);
    // Counts the kept images `items` are drawn from as used in this frame, drawn or not: the quads still on the
    // screen, whose images a redraw under something new over them would otherwise have to make again. Makes
    // nothing and waits for no pixels.
    void KeepImagesOf(std::span<const DrawItem> items);

    // Makes now, drawing nothing, what drawing `items` later would make first: it waits for their textures'
    // pixels, makes or updates the GPU copy of each texture a quad is drawn from, and makes the kept image of
    // each quad that is drawn from one, at its size; so that draw, wherever it falls, does none of this work.
    // Quads are taken as drawn whole (their clips are not looked at), and those off the output are left out. The
    // kept images stay, drawn or not, while `holder` lives and until ReleasePrepared(holder), or until their
    // texture changes or goes; the GPU copies stay as drawn ones do.
    void PrepareDraw(const Object& holder, std::span<const DrawItem> items);
    // Lets go of the kept images PrepareDraw made for holder; they go as unused ones do.
    void ReleasePrepared(const Object& holder);

    const RenderStats& Stats() const { return _stats; }
    void ResetStats() { _stats = {}; }

protected:
    RenderDevice();
    // Takes ownership of renderer (null allowed, to let go of the current one); textures uploaded to the
    // previous renderer are dropped.
    void Attach(SDL_Renderer* renderer);
    SDL_Renderer* Renderer() const { return _renderer; }
    // Shows `changed`, or all when it is null; SDL's y runs down there.
    virtual void PresentFrame(std::span<const SDL_Rect> changed) = 0;
    // The present cannot show parts: every present counts as the whole output.
    virtual bool PresentsWhole() const { return true; }
    // The surface the software renderer draws into, which quads of one colour are blended into directly; null
    // for an accelerated renderer. Owned by the subclass, valid until the next Attach.
    virtual SDL_Surface* Surface() const { return nullptr; }

private:
    struct TextureKey {
        ObjectId Id;
        bool Premultiplied = false;
        friend bool operator==(const TextureKey&, const TextureKey&) = default;
    };
    struct TextureKeyHash {
        std::size_t operator()(const TextureKey& key) const {
            return (std::size_t{key.Id.Index} << 33) ^ (std::size_t{key.Id.Generation} << 1) ^ key.Premultiplied;
        }
    };
    struct Uploaded {
        // Made at the first draw that needs it.
        SDL_Texture* Handle = nullptr;
        // The texture revision Width and Height are of; Stale while Handle holds older pixels.
        std::uint64_t Revision = 0;
        bool Stale = true;
        int Width = 0;
        int Height = 0;
        std::optional<FilterMode> Filter;
        std::optional<BlendMode> Blend;
    };
    // How SDL's software renderer draws an axis-aligned, evenly coloured, at most mirrored quad (see the .cpp).
    struct RectCopy;
    // A mirrored copy that is scaled, or takes the whole texture, goes through a stretched, mirrored image of
    // the whole target that SDL makes afresh at each draw; such copies are drawn from a kept copy of it instead,
    // the part inside the clip only. Kept while drawn in the last few frames.
    struct StretchKey {
        TextureKey Texture;
        std::uint64_t Revision = 0;
        FilterMode Filter = FilterMode::Bilinear;
        int SourceX = 0, SourceY = 0, SourceWidth = 0, SourceHeight = 0;
        int Width = 0, Height = 0;
        SDL_RendererFlip Flip = SDL_FLIP_NONE;
        friend bool operator==(const StretchKey&, const StretchKey&) = default;
    };
    struct StretchKeyHash {
        std::size_t operator()(const StretchKey& key) const;
    };
    struct Stretch {
        SDL_Texture* Handle = nullptr;
        int FramesUnused = 0;
        // The holders PrepareDraw made or found it for, which keep it while they live.
        std::vector<ObjectId> Holders;
    };
    // A texel rectangle of one revision of a texture, and whether all its texels are one colour (as uploaded).
    struct SourceKey {
        TextureKey Texture;
        std::uint64_t Revision = 0;
        int X = 0, Y = 0, Width = 0, Height = 0;
        friend bool operator==(const SourceKey&, const SourceKey&) = default;
    };
    struct SourceKeyHash {
        std::size_t operator()(const SourceKey& key) const;
    };
    struct SourceColour {
        std::optional<Color32> Colour;
        int FramesUnused = 0;
    };

    // What is known of the texture's GPU copy, or null for a texture that cannot be drawn.
    Uploaded* Prepare(const Texture& texture, BlendMode blend);
    // The up-to-date GPU copy, or null (with an error logged) when SDL cannot make one.
    SDL_Texture* HandleOf(const Texture& texture, BlendMode blend, Uploaded& uploaded);
    static std::optional<RectCopy> AsRectCopy(const std::array<SDL_Vertex, 4>& corners, int textureWidth,
                                              int textureHeight);
    static StretchKey KeyOf(const Texture& texture, BlendMode blend, const RectCopy& copy);
    static void KeepSizeSteady(RectCopy& copy);
    // Whether copy is drawn from a kept image even when it lies inside the clip (of output).
    static bool UsesKeptImage(const RectCopy& copy, int textureWidth, int textureHeight, const SDL_Rect& output);
    // Whether DrawPart draws copy (mirrored, inside its texture) from a kept image rather than texel for texel.
    static bool PartGoesThroughImage(const RectCopy& copy, int textureWidth, int textureHeight);
    // Draws the part of copy that lies inside the clip; false when it must be drawn whole instead.
    bool DrawPart(const Texture& texture, BlendMode blend, Uploaded& uploaded, const RectCopy& copy,
                  const SDL_Rect& part);
    // The colour every pixel of copy's target gets from its texture, modulated, when its texels are all alike and
    // SDL would blend them as BlendFill does (modulated or additive); none otherwise.
    std::optional<Color32> EvenColourOf(const Texture& texture, BlendMode blend, const RectCopy& copy);
    // Blends colour over part (inside the clip) straight into the surface, after the geometry queued for texture
    // and what SDL has queued; false when the surface cannot be written so.
    bool FillEvenly(const Texture* texture, BlendMode blend, Uploaded* uploaded, const SDL_Rect& part, Color32 colour);
    // The kept stretched image for copy, made now if need be; null when SDL cannot make it.
    SDL_Texture* StretchOf(const Texture& texture, BlendMode blend, Uploaded& uploaded, const RectCopy& copy);
    // Whether a kept image no longer needs to be kept for any holder (each dead one dropped from it).
    static bool HeldByNone(const StretchKey& key, Stretch& stretch);
    SDL_Texture* MirroredCopy(const Texture& texture, BlendMode blend, int flip);
    SDL_Texture* LinearStretchedCopy(const Texture& texture, BlendMode blend, const RectCopy& copy);
    SDL_Texture* StretchedCopy(const Texture& texture, BlendMode blend, Uploaded& uploaded, const RectCopy& copy);
    // The image's bytes as they are uploaded for blend (unpremultiplied into the scratch buffer if need be).
    const std::uint8_t* UploadedPixels(const Image& image, BlendMode blend);
    SDL_Texture* UploadMirrored(Uint32 format, int width, int height, const std::uint8_t* pixels, int pitch, int flip);
    // Draws the queued geometry with texture (null for none).
    void FlushGeometry(const Texture* texture, BlendMode blend, Uploaded* uploaded);
    void DropTextures();

    SDL_Renderer* _renderer = nullptr;
    bool _software = false;
    bool _stretchFailureLogged = false;
    std::unordered_map<TextureKey, Uploaded, TextureKeyHash> _textures;
    std::unordered_map<StretchKey, Stretch, StretchKeyHash> _stretches;
    std::unordered_map<SourceKey, SourceColour, SourceKeyHash> _sourceColours;
    std::optional<PixelRect> _clip;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    std::vector<std::uint8_t> _scratch;
    std::vector<SDL_Rect> _presentRects;
    RenderStats _stats;
};

} // namespace engine
