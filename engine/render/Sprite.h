#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture.h"
#include "engine/resources/AssetRef.h"

#include <memory>
#include <string>

namespace engine {

// A rectangle of a texture (in texture pixels, bottom-left origin) drawn as one picture, with its pivot
// (normalised within the rectangle), pixels per world unit and nine-slice border (left, bottom, right, top in
// pixels). An asset: refer to it through Ref<Sprite> or AssetRef<Sprite>; it holds its texture, so a held sprite
// never loses its pixels to "unload unused". Main thread only.
class Sprite : public Object {
public:
    // Throws std::invalid_argument for a null texture, a rectangle that is empty or not inside the texture, or
    // pixelsPerUnit not above 0. The caller owns the sprite.
    static std::unique_ptr<Sprite> Create(Ref<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.f, Vector4 border = {});

    Ref<Texture> GetTexture() const { return _texture.AsRef(); }
    Rect TextureRect() const { return _rect; }
    Vector2 Pivot() const { return _pivot; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    Vector4 Border() const { return _border; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // The rectangle in texture coordinates 0..1 (v up), as quads sample it; empty once the texture is gone.
    Rect UvRect() const;

private:
    Sprite(Ref<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit, Vector4 border);

    AssetRef<Texture> _texture;
    Rect _rect;
    Vector2 _pivot;
    float _pixelsPerUnit;
    Vector4 _border;
    std::string _name;
};

} // namespace engine
