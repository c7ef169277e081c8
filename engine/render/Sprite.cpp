/*
 * Checks a sprite's rectangle and scale against its texture before building it, and later converts
 * the rectangle to texture coordinates using the texture's size at the time of the call.
 */
#include "engine/render/Sprite.h"

#include <sstream>
#include <stdexcept>

namespace engine {

std::unique_ptr<Sprite> Sprite::Create(Ref<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                       Vector4 border) {
    const Texture* target = texture.Get();
    if (!target)
        throw std::invalid_argument("Sprite::Create needs a texture");
    if (rect.width <= 0.f || rect.height <= 0.f || rect.x < 0.f || rect.y < 0.f ||
        rect.XMax() > static_cast<float>(target->Width()) || rect.YMax() > static_cast<float>(target->Height())) {
        std::ostringstream message;
        message << "Sprite::Create: rectangle " << rect << " is not inside texture '" << target->Name() << "' of "
                << target->Width() << " x " << target->Height();
        throw std::invalid_argument(message.str());
    }
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // rejected along with 0 and negative values.
    if (!(pixelsPerUnit > 0.f))
        throw std::invalid_argument("Sprite::Create: pixels per unit must be above 0");
    return std::unique_ptr<Sprite>(new Sprite(texture, rect, pivot, pixelsPerUnit, border));
}

Sprite::Sprite(Ref<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit, Vector4 border)
    : _texture(texture), _rect(rect), _pivot(pivot), _pixelsPerUnit(pixelsPerUnit), _border(border) {}

Rect Sprite::UvRect() const {
    const Texture* texture = _texture.Get();
    if (!texture)
        return {};
    // For example, a rectangle at x 32 and 16 wide in a texture 64 wide gives x 0.5 and width
    // 0.25.
    const float width = static_cast<float>(texture->Width());
    const float height = static_cast<float>(texture->Height());
    return {_rect.x / width, _rect.y / height, _rect.width / width, _rect.height / height};
}

} // namespace engine
