#pragma once

#include <string_view>

namespace engine {

// How a quad's colour combines with what is already on screen. Straight-alpha textures use Alpha or Additive;
// Premultiplied expects texture colours already multiplied by their alpha.
enum class BlendMode { Alpha, Additive, Premultiplied };

// A material's shader name selects its blend mode and nothing else: a name containing "Additive" adds, one
// containing "Premultiplied" composites premultiplied colours, any other blends by alpha. Case-insensitive.
BlendMode BlendModeForShader(std::string_view shaderName);

} // namespace engine
